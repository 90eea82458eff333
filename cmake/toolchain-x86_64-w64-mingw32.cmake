# Cross-build for Windows with MinGW-w64 (x86_64).
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(QUORVANE_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
