# STROFIKI_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report aborts the process so that a test run turns red.
option(STROFIKI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(STROFIKI_SANITIZE)
    set(strofiki_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${strofiki_sanitizer_flags})
    add_link_options(${strofiki_sanitizer_flags})
    # With the instrumentation GCC's optimiser sees paths that cannot run (a
    # QByteArray read past its shared empty buffer after its size was checked)
    # and warns about their bounds; the sanitizer checks every access as it runs.
    target_compile_options(strofiki_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds>)
endif()
