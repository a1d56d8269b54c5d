#!/usr/bin/env bash
# "/u" in any spelling removes the settings and the autostart entry and says so;
# a program whose own path holds "/u" is not affected by it.
# Usage: remove_switch_test.sh PROGRAM
program=$1
source "$(dirname "$0")/harness.sh"
e2e_start_desktop

settings="$HOME/.config/Orvel Soft/Strofiki.conf"
entry="$HOME/.config/autostart/Strofiki for every day.desktop"
store_something() {
    mkdir -p "$(dirname "$settings")" "$(dirname "$entry")"
    printf '[Main]\nCur Stih = 12\n' >"$settings"
    printf '[Desktop Entry]\nType=Application\nExec=/usr/bin/strofiki\n' >"$entry"
}

for switch in /u /U /update; do
    store_something
    "$program" "$switch" &
    pid=$!
    # The box's text is checked by the unit tests; here it must come up and end the run.
    box=$(e2e_find_window strofiki) || e2e_fail "$switch: no message box"
    xdotool windowactivate --sync "$box" key Return
    wait "$pid" || e2e_fail "$switch: exit code $?"
    [ ! -e "$settings" ] || e2e_fail "$switch: the settings file is still there"
    [ ! -e "$(dirname "$settings")" ] || e2e_fail "$switch: the empty company folder is still there"
    [ ! -e "$entry" ] || e2e_fail "$switch: the autostart entry is still there"
done

# Installed under a path with "/u" in it (/usr/bin): the path is not an argument.
store_something
mkdir -p "$e2e_work/usr/bin"
cp "$program" "$e2e_work/usr/bin/strofiki"
"$e2e_work/usr/bin/strofiki" /min &
pid=$!
# Hidden windows are not mapped; the program is up once it listens for later copies.
e2e_wait_for '[ -S "$XDG_RUNTIME_DIR/strofiki.socket" ]' || e2e_fail "/min start failed"
sleep 0.5
grep -q 'Cur Stih = 12' "$settings" || e2e_fail "the program's own path removed the settings"
kill -TERM "$pid"
wait "$pid" || e2e_fail "SIGTERM did not end the program cleanly"
echo "PASS"
