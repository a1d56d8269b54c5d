#!/usr/bin/env bash
# The context menu, the tray icon's menu and the dialogs as a user meets them:
# a first run opens the about box and then the autostart dialog, whose choice
# reaches the autostart entry when the program ends; "В клипборд" copies the
# verse; hidden windows come back through "Показать строфики !"; the show setup
# dialog changes where the verses come from; "Закрыть" in the tray menu ends
# the program with its settings stored.
# Usage: dialogs_test.sh PROGRAM
program=$1
source "$(dirname "$0")/harness.sh"
e2e_start_desktop

settings="$HOME/.config/Orvel Soft/Strofiki.conf"
entry="$HOME/.config/autostart/Strofiki for every day.desktop"
copied() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
expected_copy() { # verse number, topic title
    "$program" --verse "$1"
    printf '— Строфики, «%s»' "$2"
}
title_of() { "$program" --topics | sed -nE "s/^ *$1 +[0-9]+ +[0-9]+  //p"; }

"$program" &
pid=$!
verse=$(e2e_find_window 'Strofiki Forever !!!') || e2e_fail "no verse window"
tool=$(e2e_find_window 'Zuvoravu du vuzoze zora V3.1') || e2e_fail "no tool window"

# The first run: the about box first, then the autostart dialog (focus on OK;
# Tab, Tab reaches the autostart box).
e2e_close_dialog 'Кто есть кто ?' Return
autostartDialog=$(e2e_find_window 'Настройка автозагрузки') || e2e_fail "no autostart dialog after the about box"
xdotool windowactivate --sync "$autostartDialog" key --delay 100 Tab Tab space Return
e2e_wait_for '! e2e_visible "Настройка автозагрузки"' || e2e_fail "the autostart dialog did not close"
[ ! -e "$entry" ] || e2e_fail "the autostart entry was written before the program ended"

# "В клипборд" is the second item of the window's menu.
printf 'nothing yet' | xclip -selection clipboard -t UTF8_STRING
e2e_menu "$verse" Down Down Return
e2e_wait_for '[ "$(copied)" = "$(expected_copy 0 "$(title_of 0)")" ]' 8 \
    || e2e_fail "\"В клипборд\" did not copy verse 0 with its attribution: $(copied)"

# "Свернуть в трэй" hides both windows (keep-on-top is off).
e2e_menu "$verse" Down Down Down Down Return
e2e_wait_for '! e2e_visible "Strofiki Forever !!!" && ! e2e_visible "Zuvoravu du vuzoze zora V3.1"' \
    || e2e_fail "hiding to the tray left a window up"
# The tray icon is the program's small window named after the program file,
# embedded in the window manager's tray (xdotool's search does not look there).
tray=$(xwininfo -root -tree | awk '/"strofiki": \("strofiki" "strofiki"\) +[0-9]+x[0-9]+/ {
    split($5, size, "x"); if (size[1] > 8 && size[1] <= 64) { print $1; exit } }')
[ -n "$tray" ] || e2e_fail "no tray icon"
# With both windows hidden the tray menu ends with "Показать строфики !", separator, "Закрыть".
e2e_menu "$tray" Up Up Return
e2e_wait_for 'e2e_visible "Strofiki Forever !!!" && e2e_visible "Zuvoravu du vuzoze zora V3.1"' \
    || e2e_fail "\"Показать строфики !\" did not bring the windows back"

# Show setup ("Настройки" > "Просмотр"): topic 40, the last before "Все
# строфики подряд", in random order.
e2e_menu "$verse" Down Right Return
setup=$(e2e_find_window 'Делайте Ваш выбор') || e2e_fail "no show setup dialog"
# Tab, Tab reaches the tree; End, Up is topic 24, Right opens it; End, Up is topic 40.
xdotool windowactivate --sync "$setup" key --delay 100 Tab Tab End Up Right End Up
# "Случайно" is no tab stop: click it, the lower radio button near the bottom left corner.
eval "$(xdotool getwindowgeometry --shell "$setup" | grep -E '^HEIGHT=')"
xdotool mousemove --window "$setup" 66 $((HEIGHT - 33)) click 1
xdotool key Return
e2e_wait_for '! e2e_visible "Делайте Ваш выбор"' || e2e_fail "the show setup dialog did not close"
e2e_wait_for '[ "$(copied)" != "" ]'
# In random order a pass over the topic's four verses shows each of them once.
seen=""
for _ in 1 2 3 4; do
    xdotool windowactivate --sync "$verse" key Right
    sleep 0.3
    printf 'nothing yet' | xclip -selection clipboard -t UTF8_STRING
    e2e_wait_for 'xdotool key ctrl+c; sleep 0.2; copied | grep -q "«$(title_of 40)»"' 8 \
        || e2e_fail "next does not show topic 40: $(copied)"
    for n in 2534 2535 2536 2537; do
        # Blank lines aside: the last verse of the collection ends with a line break.
        if [ "$(copied | grep -v '^$')" = "$(expected_copy "$n" "$(title_of 40)" | grep -v '^$')" ]; then
            seen="$seen $n"
        fi
    done
done
[ "$(tr ' ' '\n' <<<"$seen" | sort -u | grep -c .)" = 4 ] \
    || e2e_fail "four steps in random order did not show the four verses of topic 40:$seen"

# "Закрыть" from the tray menu while both windows are hidden ends the program and stores its settings.
e2e_menu "$verse" Down Down Down Down Return
e2e_wait_for '! e2e_visible "Strofiki Forever !!!"' || e2e_fail "hiding to the tray left the verse window up"
e2e_menu "$tray" Up Return
e2e_wait_for '! kill -0 "$pid" 2>/dev/null' 10 || e2e_fail "\"Закрыть\" did not end the program"
wait "$pid" || e2e_fail "the program ended with an error"
grep -q '^Current Topic = 40$' "$settings" || e2e_fail "the topic was not stored: $(cat "$settings")"
grep -q '^Random Set = 1$' "$settings" || e2e_fail "the order was not stored"
[ -e "$entry" ] || e2e_fail "ticking autostart did not create the autostart entry"
grep -q "^Exec=.*strofiki" "$entry" || e2e_fail "the autostart entry does not start the program: $(cat "$entry")"
echo "PASS"
