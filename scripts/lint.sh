#!/usr/bin/env bash
# Checks that the hand-written sources follow .clang-format and pass .clang-tidy.
# Usage: lint.sh BUILD_DIR [FUZZ_BUILD_DIR]   (configured builds with compile_commands.json;
# the fuzz targets of tests/fuzz are only in a -DSTROFIKI_FUZZ=ON build, and without one
# they are left out of the static checks)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: lint.sh BUILD_DIR [FUZZ_BUILD_DIR]}
fuzz_build=${2:-}

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"

# clang-tidy counts the warnings it suppressed in system headers on stderr; drop that noise.
tidy() {
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$1" --quiet 2> >(grep -v 'warnings generated' >&2)
}
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$')
printf '%s\n' "${units[@]}" | grep -v '^tests/fuzz/' | tidy "$build"
if [[ -n "$fuzz_build" ]]; then
    printf '%s\n' "${units[@]}" | grep '^tests/fuzz/' | tidy "$fuzz_build"
else
    echo "lint.sh: no fuzz build given; tests/fuzz left out of clang-tidy" >&2
fi
