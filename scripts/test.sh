#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test: the full build, the installed package, the sanitizer builds of
# the platform-free layers and of the widget layers, a short run of the fuzz
# targets, and the format and static checks.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/install-packages.sh test

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTROFIKI_WERROR=ON -DSTROFIKI_BUILD_TESTS=ON -DSTROFIKI_BUILD_BENCHMARKS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
# The Debian package, unpacked into a scratch root and run from there.
tests/install/install_test.sh build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTROFIKI_CORE_ONLY=ON -DSTROFIKI_SANITIZE=ON \
    -DSTROFIKI_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The widget layers with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer: every widget test, the long soak of random commands among them.
# No single allocation may exceed 256 MB: bad input (a skin claiming a huge
# bitmap, a long paste) is refused before memory is reserved for it.
cmake -S . -B build-sanitize-gui -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTROFIKI_SANITIZE=ON -DSTROFIKI_WERROR=ON
cmake --build build-sanitize-gui -j"$jobs" --target strofiki_widget_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:max_allocation_size_mb=256 \
    LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize-gui -L widget --output-on-failure -j"$jobs"

# The fuzz targets are clang's libFuzzer; only they and what they link are built.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTROFIKI_FUZZ=ON \
    -DSTROFIKI_BUILD_TESTS=OFF -DSTROFIKI_WERROR=ON
cmake --build build-fuzz -j"$jobs" --target fuzzers
tests/fuzz/run_fuzzers.sh build-fuzz 20

scripts/lint.sh build build-fuzz
echo "All tests passed."
