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

# The id of the first visible window whose name is exactly $1, waiting up to $2 seconds.
e2e_find_window() {
    local name=$1 id=""
    e2e_wait_for 'id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1); [ -n "$id" ]' "${2:-10}" \
        || return 1
    echo "$id"
}
