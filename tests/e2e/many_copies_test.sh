#!/usr/bin/env bash
# Twenty copies started at once, all hidden ("/min"): exactly one stays, every
# other one ends with 0 after asking it to show its windows, and they show.
# Usage: many_copies_test.sh PROGRAM
program=$1
source "$(dirname "$0")/harness.sh"
e2e_start_desktop

# A stored place for the verse window: no first-run dialogs.
settings="$HOME/.config/Orvel Soft/Strofiki.conf"
mkdir -p "$(dirname "$settings")"
printf '[Stih Wnd Settings]\nWindowPos = "0,1,-1,-1,-1,-1,100,100,400,300"\n' >"$settings"

pids=()
for _ in $(seq 20); do
    "$program" /min &
    pids+=($!)
done

running() {
    local pid alive=()
    for pid in "${pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then
            alive+=("$pid")
        fi
    done
    echo "${alive[@]}"
}
e2e_wait_for '[ "$(running | wc -w)" -le 1 ]' 30 || e2e_fail "copies still running: $(running)"
survivor=$(running)
[ -n "$survivor" ] || e2e_fail "no copy stayed"

for pid in "${pids[@]}"; do
    [ "$pid" = "$survivor" ] && continue
    wait "$pid" || e2e_fail "copy $pid ended with $?"
done

# Started hidden, the survivor shows its windows only because another copy asked.
e2e_find_window 'Strofiki Forever !!!' >/dev/null || e2e_fail "the verse window was not brought forward"
e2e_find_window 'Zuvoravu du vuzoze zora V3.1' >/dev/null || e2e_fail "the tool window was not brought forward"
sleep 0.5
[ "$(running)" = "$survivor" ] || e2e_fail "the survivor ended"
kill -TERM "$survivor"
wait "$survivor" || e2e_fail "SIGTERM did not end the survivor cleanly"
echo "PASS"
