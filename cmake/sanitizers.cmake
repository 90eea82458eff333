# The checked build: AddressSanitizer and UndefinedBehaviorSanitizer over our code (clang),
# and with QUORVANE_FUZZ the libFuzzer targets besides the unit tests. Any finding
# stops the program, so a test or a fuzz run that meets one fails.
option(QUORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUORVANE_FUZZ "Build the libFuzzer targets (needs clang and QUORVANE_SANITIZE)" OFF)

if(QUORVANE_FUZZ AND NOT QUORVANE_SANITIZE)
    message(FATAL_ERROR "QUORVANE_FUZZ needs QUORVANE_SANITIZE")
endif()

if(QUORVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
    if(QUORVANE_FUZZ)
        # Coverage feedback everywhere; the fuzzer's own main only in the fuzz targets.
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()
