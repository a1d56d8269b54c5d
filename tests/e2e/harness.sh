# Sourced by the end-to-end tests: a private X server, session bus and window
# manager with a tray, and a fresh HOME and runtime folder for each test.
# Stops only what it started.
set -euo pipefail

e2e_work=$(mktemp -d)
e2e_pids=()

e2e_cleanup() {
    local pid
    for pid in "${e2e_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${e2e_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to $2 seconds (default 10) for the command in $1 to succeed.
e2e_wait_for() {
    local deadline=$((SECONDS + ${2:-10}))
    until eval "$1"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

e2e_start_desktop() {
    export HOME="$e2e_work/home"
    export XDG_RUNTIME_DIR="$e2e_work/runtime"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export LANG=ru_RU.UTF-8 LC_ALL=C.UTF-8

    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$e2e_work/display" 2>/dev/null &
    e2e_pids+=($!)
    e2e_wait_for '[ -s "$e2e_work/display" ]' || e2e_fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$e2e_work/display")"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb

    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
    e2e_pids+=("$(sed -n 2p <<<"$bus")")

    jwm >/dev/null 2>&1 &
    e2e_pids+=($!)
    e2e_wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' || e2e_fail "jwm did not start"
}

# $1 as a regular expression that matches exactly that text.
e2e_exactly() { printf '^%s$' "$(sed 's/[][\\.^$*+?(){}|]/\\&/g' <<<"$1")"; }

# Whether a window whose name is exactly $1 is visible.
e2e_visible() { xdotool search --onlyvisible --name "$(e2e_exactly "$1")" >/dev/null 2>&1; }

# The id of the first visible window whose name is exactly $1, waiting up to $2 seconds.
e2e_find_window() {
    local pattern id=""
    pattern=$(e2e_exactly "$1")
    e2e_wait_for 'id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1); [ -n "$id" ]' "${2:-10}" \
        || return 1
    echo "$id"
}

# Closes the dialog whose title is exactly $1 with the key $2 (default Escape),
# once it is up; fails the test when it does not come within 10 seconds.
e2e_close_dialog() {
    local dialog
    dialog=$(e2e_find_window "$1") || e2e_fail "no dialog \"$1\""
    xdotool windowactivate --sync "$dialog" key "${2:-Escape}"
    e2e_wait_for '! e2e_visible "$1"' || e2e_fail "\"$1\" did not close"
}

# A first run (no stored place) opens the about box and then the autostart dialog.
e2e_dismiss_first_run() {
    e2e_close_dialog 'Кто есть кто ?'
    e2e_close_dialog 'Настройка автозагрузки'
}

# Whether a context menu is open: a top-level popup named after the program
# file, destroyed when it closes.
e2e_menu_open() { xwininfo -root -tree | grep -qE '^ {5}0x[0-9a-f]+ "strofiki": \("strofiki" "strofiki"\)'; }
# Opens the context menu of the window $1 (the verse window or the tray icon)
# with a right click and walks it with the keys that follow.
e2e_menu() {
    local window=$1
    shift
    xdotool mousemove --window "$window" 8 8 click 3
    e2e_wait_for e2e_menu_open || e2e_fail "no context menu"
    xdotool key --delay 150 "$@"
    e2e_wait_for '! e2e_menu_open' || e2e_fail "the context menu stayed open"
}
