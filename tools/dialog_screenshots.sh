#!/usr/bin/env bash
# Takes the screenshots in docs/ of the context menu and of every dialog, with
# the program as built in BUILD (default: build), under the end-to-end
# harness's private X server and window manager.
# Usage: tools/dialog_screenshots.sh [BUILD]
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/${1:-build}/app/strofiki"
source "$root/tests/e2e/harness.sh"
e2e_start_desktop

shoot() { # window id, file name in docs/
    sleep 0.5
    import -frame -window "$1" "$root/docs/$2"
    echo "docs/$2"
}
open_dialog() { # title, menu keys...
    local title=$1
    shift
    e2e_menu "$verse" "$@"
    e2e_find_window "$title"
}

"$program" &
verse=$(e2e_find_window 'Strofiki Forever !!!') || e2e_fail "no verse window"
e2e_dismiss_first_run

shoot "$(open_dialog 'Кто есть кто ?' Down Down Down Return)" dialog-about.png
e2e_close_dialog 'Кто есть кто ?'
shoot "$(open_dialog 'Делайте Ваш выбор' Down Right Return)" dialog-show-setup.png
e2e_close_dialog 'Делайте Ваш выбор'
shoot "$(open_dialog 'Делайте ваши настройки' Down Right Down Return)" dialog-appearance.png
e2e_close_dialog 'Делайте ваши настройки'
shoot "$(open_dialog 'Настройка автозагрузки' Down Right Down Down Return)" dialog-autostart.png
e2e_close_dialog 'Настройка автозагрузки'
shoot "$(open_dialog 'Выбор скина' Down Right Down Down Down Return)" dialog-skin.png
e2e_close_dialog 'Выбор скина'
