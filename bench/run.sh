#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs them five times;
# prints the medians and how far the search step is from the memmem floor.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
results="$build/core_bench.json"

# Only core is measured: no Qt, no GoogleTest needed.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTROFIKI_BUILD_BENCHMARKS=ON \
    -DSTROFIKI_BUILD_TESTS=OFF -DSTROFIKI_CORE_ONLY=ON >/dev/null
cmake --build "$build" --target core_bench -j "$(nproc)"

"$build/bench/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results" --benchmark_out_format=json "$@"

python3 - "$results" <<'EOF'
import json
import sys

scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
medians = {}
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        medians[run["run_name"]] = run["real_time"] * scale[run["time_unit"]]

print("\nmedians:")
for name, ns in medians.items():
    print(f"  {name:28} {ns / 1e3:10.3f} us" if ns >= 1e3 else f"  {name:28} {ns:10.1f} ns")
search = medians.get("BM_SearchStepNoHit")
floor = medians.get("BM_MemmemFolded")
if search and floor:
    print(f"search step / memmem: {search / floor:.1f}")
EOF
