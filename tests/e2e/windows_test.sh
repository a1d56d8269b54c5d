#!/usr/bin/env bash
# The program as a user meets it: both windows, the verse window as large as its
# text, stepping with the keys and the toolbar, a search, closing and starting
# again where it was, and a second start bringing the first forward.
# Usage: windows_test.sh PROGRAM
program=$1
source "$(dirname "$0")/harness.sh"
e2e_start_desktop

copied() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
expected_copy() { # verse number, topic title
    "$program" --verse "$1"
    printf '— Строфики, «%s»' "$2"
}
copy_from() { # window
    xdotool windowactivate --sync "$1" key ctrl+c
    sleep 0.3
}
# Copies from the window until the clipboard holds the expected text (the
# program may be slow on a loaded machine), or fails with the message.
expect_copy() { # window, expected text, message
    local window=$1 expected=$2 message=$3
    e2e_wait_for 'copy_from "$window"; [ "$(copied)" = "$expected" ]' 8 || e2e_fail "$message: $(copied)"
}
geometry_of() { xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }

"$program" &
pid=$!
verse=$(e2e_find_window 'Strofiki Forever !!!') || e2e_fail "no verse window"
tool=$(e2e_find_window 'Zuvoravu du vuzoze zora V3.1') || e2e_fail "no tool window"
e2e_dismiss_first_run
title0=$("$program" --topics | head -n1 | sed -E 's/^ *0 +0 +1138  //')

# The window is the text block and a 10-pixel margin each way: the text's ink
# starts 10 pixels in and ends close to 10 pixels before the far edge.
eval "$(geometry_of "$verse")"
import -window root "$e2e_work/screen.png"
ink=$(convert "$e2e_work/screen.png" -crop "$((WIDTH - 4))x$((HEIGHT - 4))+$((X + 2))+$((Y + 2))" +repage \
    -fuzz 25% -trim -format '%X %Y %w %h' info: | tr -d '+')
read -r inkX inkY inkW inkH <<<"$ink"
((inkX >= 7 && inkX <= 10)) || e2e_fail "text starts $((inkX + 2)) px in, not 10 ($ink, window ${WIDTH}x${HEIGHT})"
right=$((WIDTH - 4 - inkX - inkW))
((right >= 7 && right <= 12)) || e2e_fail "text ends $((right + 2)) px before the edge, not about 10 ($ink)"

expect_copy "$verse" "$(expected_copy 0 "$title0")" "first run does not copy verse 0"
xdotool key Right
expect_copy "$verse" "$(expected_copy 1 "$title0")" "Right does not step to verse 1"
# The toolbar's next button: slot 1, the second 29-pixel button.
xdotool mousemove --window "$tool" 43 14 click 1
expect_copy "$verse" "$(expected_copy 2 "$title0")" "the next button does not step to verse 2"
xdotool windowactivate --sync "$verse" key Left
# Ctrl+C in the tool window copies the verse too.
expect_copy "$tool" "$(expected_copy 1 "$title0")" "Left does not come back to verse 1"

# A search: type into the box (slot 5), Enter shows a hit; the search button ends it.
xdotool mousemove --window "$tool" 170 14 click 1
sleep 0.2
xdotool type --delay 50 'ЛЮБ'
xdotool key Return
e2e_wait_for 'copy_from "$verse"; copied | head -n -1 | grep -qi "люб"' 8 \
    || e2e_fail "the search shows no verse with 'люб': $(copied)"
xdotool mousemove --window "$tool" 108 14 click 1
expect_copy "$verse" "$(expected_copy 1 "$title0")" "ending the search does not bring verse 1 back"

# A second start brings the first forward and ends.
timeout 15 "$program" || e2e_fail "a second start did not end cleanly"
kill -0 "$pid" 2>/dev/null || e2e_fail "the first copy ended"

# Closing the tool window ends the program; the next start shows the same verse at the same place.
placeBefore=$(geometry_of "$verse")
xdotool windowactivate --sync "$tool" key alt+F4
e2e_wait_for '! kill -0 "$pid" 2>/dev/null' 10 || e2e_fail "closing the tool window did not end the program"
wait "$pid" || e2e_fail "the program ended with an error"
"$program" &
pid=$!
verse=$(e2e_find_window 'Strofiki Forever !!!') || e2e_fail "no verse window after the restart"
sleep 0.5
[ "$(geometry_of "$verse")" = "$placeBefore" ] || e2e_fail "the verse window moved: $placeBefore -> $(geometry_of "$verse")"
expect_copy "$verse" "$(expected_copy 1 "$title0")" "the restart does not show verse 1"
kill -TERM "$pid"
wait "$pid" || e2e_fail "SIGTERM did not end the program cleanly"
echo "PASS"
