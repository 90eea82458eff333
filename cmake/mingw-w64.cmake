# What both MinGW-w64 cross-builds share; the toolchain file of each names its processor
# and triplet first. libjpeg-turbo, Little CMS 2 and SQLite come from the prefixes that
# scripts/bootstrap builds from Debian's source packages (or from MSYS2 on Windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${QUORVANE_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVANE_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVANE_TRIPLET}-windres)
set(QUORVANE_JPEG_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/deps/libjpeg-turbo-${QUORVANE_TRIPLET}")
set(QUORVANE_LCMS2_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/deps/lcms2-${QUORVANE_TRIPLET}")
set(QUORVANE_SQLITE_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/deps/sqlite3-${QUORVANE_TRIPLET}")
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVANE_TRIPLET} ${QUORVANE_JPEG_PREFIX} ${QUORVANE_LCMS2_PREFIX}
    ${QUORVANE_SQLITE_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
