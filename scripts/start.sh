#!/usr/bin/env bash
# Installs what is missing, builds Strofiki and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh start
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTROFIKI_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target strofiki
exec build/app/strofiki "$@"
