# STROFIKI_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report aborts the process so that a test run turns red.
option(STROFIKI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# STROFIKI_FUZZ=ON adds the libFuzzer targets of tests/fuzz. Every library they link is
# built with coverage feedback and both sanitizers; only the fuzz targets link libFuzzer.
option(STROFIKI_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(STROFIKI_SANITIZE AND STROFIKI_FUZZ)
    message(FATAL_ERROR "STROFIKI_FUZZ already builds with both sanitizers; leave STROFIKI_SANITIZE off")
endif()

if(STROFIKI_SANITIZE)
    set(strofiki_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${strofiki_sanitizer_flags})
    add_link_options(${strofiki_sanitizer_flags})
    # With the instrumentation GCC's optimiser sees paths that cannot run (a
    # QByteArray read past its shared empty buffer after its size was checked)
    # and warns about their bounds; the sanitizer checks every access as it runs.
    target_compile_options(strofiki_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds>)
endif()

if(STROFIKI_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "STROFIKI_FUZZ needs clang++ (libFuzzer); configure with CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # For the fuzz targets themselves (tests/fuzz).
    set(strofiki_fuzzer_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
endif()
