#!/usr/bin/env python3
"""Prints the figures of bench/run.sh as the Markdown table of docs/performance.md.

Usage: figures.py OUT   (the folder run.sh wrote its results into)
"""
import json
import statistics
import sys
from collections import defaultdict
from pathlib import Path

SCALE_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def benchmark_medians(path):
    """Median real time in ns of each Google Benchmark run in a JSON report."""
    medians = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("aggregate_name") == "median":
            medians[run["run_name"]] = run["real_time"] * SCALE_NS[run["time_unit"]]
    return medians


def probe_lines(path):
    """start_probe lines by label: a list of {key: value} per run, with its threads."""
    runs = defaultdict(list)
    current = None
    for line in path.read_text().splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "thread":
            current["threads"].append(" ".join(words[2:]))
            continue
        current = dict(word.split("=", 1) for word in words[1:])
        current["threads"] = []
        runs[words[0]].append(current)
    return runs


def median_of(runs, key):
    return statistics.median(float(run[key]) for run in runs)


def ratio(value, floor):
    return f"{value / floor:.2f}" if floor else "—"


def main():
    out = Path(sys.argv[1])
    rows = []

    start = probe_lines(out / "start.txt")
    ours, floor = start["strofiki"], start["minimal"]
    count = len(ours)
    for key, title, unit, scale in (
        ("paint_ms", "Start to the first painted verse window", "ms", 1),
        ("paint_cpu_ms", "CPU time of the start, up to that paint", "ms", 1),
        ("rss_kb", "Resident memory 1 s after the paint (RSS)", "MB", 1 / 1024),
        ("pss_kb", "Proportional memory 1 s after the paint (PSS)", "MB", 1 / 1024),
    ):
        value, base = median_of(ours, key) * scale, median_of(floor, key) * scale
        rows.append((f"{title}, median of {count}", f"{value:.1f} {unit}", f"{base:.1f} {unit}", ratio(value, base)))

    idle = probe_lines(out / "idle.txt")
    ours, floor = idle["strofiki"][0], idle["minimal"][0]
    seconds = ours["idle_s"]
    rows.append((f"CPU time over {seconds} idle seconds (utime + stime)", f"{ours['cpu_ms']} ms",
                 f"{floor['cpu_ms']} ms", "—"))
    rows.append((f"CPU time over {seconds} idle seconds (scheduler)", f"{ours['run_us']} µs",
                 f"{floor['run_us']} µs", "—"))
    rows.append((f"Wake-ups over {seconds} idle seconds (voluntary switches, all threads)", ours["wakeups"],
                 floor["wakeups"], "—"))

    core = benchmark_medians(out / "core_bench.json")
    window = benchmark_medians(out / "verse_window_bench.json")
    value, base = window["BM_SetVerseText"] / 1e3, window["BM_DrawLinesOnly"] / 1e3
    rows.append(("One verse change, SetVerseText without flash, offscreen (floor: only drawing its lines)",
                 f"{value:.0f} µs", f"{base:.0f} µs", ratio(value, base)))
    value, base = core["BM_SearchStepNoHit"] / 1e3, core["BM_MemmemFolded"] / 1e3
    rows.append(("One search step from verse 1 to the end, no hit (floor: memmem over the folded collection)",
                 f"{value:.0f} µs", f"{base:.0f} µs", ratio(value, base)))

    commands = {result["command"]: result for result in json.loads((out / "random.json").read_text())["results"]}
    fortune = commands["fortune"]["median"] * 1e3
    for name, title in (("strofiki --random", "`strofiki --random`, whole process (floor: `fortune`)"),
                        ("console mode without Qt", "The same verse printing without Qt linked (floor: `fortune`)")):
        value = commands[name]["median"] * 1e3
        rows.append((title, f"{value:.1f} ms", f"{fortune:.1f} ms", ratio(value, fortune)))

    print("| Figure | Strofiki | Floor | Ratio |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(str(cell) for cell in row) + " |")

    print("\nIdle wake-ups by thread:")
    for label, run in (("strofiki", ours), ("minimal", floor)):
        for thread in run["threads"]:
            print(f"  {label:9} {thread}")


if __name__ == "__main__":
    main()
