#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, all at once, each on a copy of its seed
# corpus; fails when any of them finds a crash, a leak, a timeout or a sanitizer report.
# Usage: run_fuzzers.sh BUILD_DIR SECONDS   (BUILD_DIR configured with -DSTROFIKI_FUZZ=ON)
# An input that broke a target is kept as BUILD_DIR/fuzz-artifacts/<name>-crash-<hash>.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run_fuzzers.sh BUILD_DIR SECONDS}" && pwd)
seconds=${2:?usage: run_fuzzers.sh BUILD_DIR SECONDS}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

names=()
for corpus in "$here"/corpus/*/; do
    name=$(basename "$corpus")
    [[ -x "$build/tests/fuzz/${name}_fuzzer" ]] || {
        echo "Missing $build/tests/fuzz/${name}_fuzzer: build the 'fuzzers' target first" >&2
        exit 1
    }
    names+=("$name")
done
for fuzzer in "$build"/tests/fuzz/*_fuzzer; do
    name=$(basename "$fuzzer" _fuzzer)
    [[ -d "$here/corpus/$name" ]] || { echo "No seed corpus for $fuzzer: add $here/corpus/$name" >&2; exit 1; }
done

declare -A pids
for name in "${names[@]}"; do
    fuzzer="$build/tests/fuzz/${name}_fuzzer"
    cp -r "$here/corpus/$name" "$scratch/$name"
    mkdir -p "$scratch/tmp-$name"
    # -rss_limit_mb also caps single allocations (-malloc_limit_mb defaults to it).
    TMPDIR="$scratch/tmp-$name" \
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=5 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" "$scratch/$name" >"$scratch/$name.log" 2>&1 &
    pids[$name]=$!
done

failed=()
for name in "${names[@]}"; do
    if wait "${pids[$name]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
        echo "$name: ${runs:-?} inputs in ${seconds}s, no faults"
    else
        failed+=("$name")
        echo "=== $name failed; its log follows ==="
        tail -n 60 "$scratch/$name.log"
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "Fuzzing found faults in: ${failed[*]} (inputs kept in $artifacts)" >&2
    exit 1
fi
