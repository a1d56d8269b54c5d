#!/usr/bin/env bash
# Builds the program and the benchmarks in Release into build-bench/ and prints
# every figure of docs/performance.md beside its floor, measured in the same
# run: medians of several runs and their ratios, since the machine may be busy.
# Usage: bench/run.sh [RUNS [IDLE_SECONDS]]   (defaults 15 and 60)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
out="$build/figures"
runs=${1:-15}
idle=${2:-60}
repetitions=7

"$root/scripts/install-packages.sh" bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTROFIKI_BUILD_BENCHMARKS=ON \
    -DSTROFIKI_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" \
    --target strofiki core_bench verse_window_bench minimal_tray_window start_probe console_without_qt
mkdir -p "$out"

echo "Search step and verse change: $repetitions repetitions each"
for bench in core_bench verse_window_bench; do
    "$build/bench/$bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_out="$out/$bench.json" --benchmark_out_format=json >/dev/null
done

echo "Start-up and memory: $runs runs each; idle: $idle s each"
bash "$root/bench/desktop_figures.sh" "$build" "$out" "$runs" "$idle"

echo "Printing one verse against fortune"
hyperfine --shell=none --warmup 20 --runs 200 --export-json "$out/random.json" \
    --command-name "strofiki --random" "$build/app/strofiki --random" \
    --command-name fortune /usr/games/fortune \
    --command-name "console mode without Qt" "$build/bench/console_without_qt --random" >/dev/null

echo
python3 "$root/bench/figures.py" "$out"
