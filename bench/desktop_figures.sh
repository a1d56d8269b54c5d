#!/usr/bin/env bash
# The desktop figures: start-up, memory and idle wake-ups of the program and
# of the minimal Qt program beside it, on a private Xvfb with jwm and a session
# bus (tests/e2e/harness.sh). Writes start.txt and idle.txt into OUT.
# Usage: desktop_figures.sh BUILD OUT RUNS IDLE_SECONDS
build=${1:?usage: desktop_figures.sh BUILD OUT RUNS IDLE_SECONDS}
out=${2:?}
runs=${3:?}
idle=${4:?}
source "$(dirname "$0")/../tests/e2e/harness.sh"
e2e_start_desktop

probe="$build/bench/start_probe"
program="$build/app/strofiki"
minimal="$build/bench/minimal_tray_window"
# Both windows paint the verse window's default background (200, 200, 145)
# at (3, 20): inside the margin and past the rounded corner.
background=c8c891
verse_title='Strofiki Forever !!!'
minimal_title='Minimal Qt window'

# Stored places, so that no first-run dialog opens, and auto-show off.
settings="$HOME/.config/Orvel Soft/Strofiki.conf"
mkdir -p "$(dirname "$settings")"
cat >"$settings" <<'CONF'
[Main]
Auto Show = 0
[Stih Wnd Settings]
WindowPos = "0,1,-1,-1,-1,-1,100,100,400,300"
[Tool Wnd Settings]
WindowPos = "0,1,-1,-1,-1,-1,600,100,800,140"
CONF

measure() { # label, probe options and program...
    local label=$1
    shift
    local line
    line=$("$probe" "$@") || e2e_fail "start_probe failed for $label"
    printf '%s %s\n' "$label" "$line"
}

# One run each to warm the file cache and let the program write its settings
# once, then the two in turn.
measure warmup --settle-ms 0 "$verse_title" 3 20 "$background" "$program" >/dev/null
measure warmup --settle-ms 0 "$minimal_title" 3 20 "$background" "$minimal" >/dev/null
: >"$out/start.txt"
for ((i = 0; i < runs; i++)); do
    measure strofiki --settle-ms 1000 "$verse_title" 3 20 "$background" "$program" >>"$out/start.txt"
    measure minimal --settle-ms 1000 "$minimal_title" 3 20 "$background" "$minimal" >>"$out/start.txt"
done

# Idle: one after the other, so that neither sees the other start.
{
    measure strofiki --settle-ms 3000 --idle-s "$idle" --threads "$verse_title" 3 20 "$background" "$program"
    measure minimal --settle-ms 3000 --idle-s "$idle" --threads "$minimal_title" 3 20 "$background" "$minimal"
} >"$out/idle.txt"
