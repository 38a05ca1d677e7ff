#!/usr/bin/env bash
# menu.sh WAY PREFIX OUT TRAFFIC_EXE NATIVE_TRAFFIC LAYOUT_EXE: each command
# of traffic.exe's Run menu, chosen one WAY: "ctrl" (its Control shortcut),
# "alt" (Alt+R, then the item's underlined letter) or "mouse" (the Run title,
# then the item's row, where LAYOUT_EXE says they are), acts:
#   Halt, Advance one frame, Animate   the picture is headless frame N, N + 1, then moves
#   Logging                            drawing calls reach the console while on, none after off
#   Record Script                      KANVO.SCR holds the tick recorded between on and off
#   Play One Script, Playback Script   one tick each, then the end of the file is reported
#   Quit                               the program ends with status 0
set -euo pipefail
source "$(dirname "$0")/lib.sh"
way=$1
use_prefix "$2" "$3"
traffic=$4 native=$5 layout=$6

# The item's underlined letter is its shortcut's letter too.
declare -A LETTER=([animate]=a [halt]=h [step]=f [logging]=l [record]=r [playback]=p [play_one]=o [quit]=q)

# choose NAME: the command NAME, this script's way.
choose() {
    case $way in
    ctrl) xdotool key "ctrl+${LETTER[$1]}" ;;
    alt)
        xdotool key alt+r
        eventually 10 menu_open >/dev/null || fail "Alt+R did not open the Run menu"
        xdotool key "${LETTER[$1]}"
        ;;
    mouse)
        click_client "$menu_title_x" "$menu_title_y"
        eventually 10 menu_open >/dev/null || fail "a click on the Run title did not open the Run menu"
        local row="run_$1"
        click_client "$menu_x" "${!row}"
        ;;
    *) fail "no way named $way (ctrl, alt, mouse)" ;;
    esac
    [ "$1" = quit ] || eventually 10 menu_closed || fail "the Run menu stayed open after choosing $1"
}

headless_frames "$native" 200
[ "$way" != mouse ] || load_layout "$layout"
start_traffic "$traffic"

choose halt
frame=$(halted_frame halted)
choose step
frame=$((frame + 1))
expect_frame stepped "$frame" "after Advance one frame, the picture"
choose animate
eventually 10 moves_from stepped || fail "Animate did not set the picture moving"
choose halt
frame=$(halted_frame halted-again)

# Logging: one frame's drawing calls while it is on, nothing after it is off.
choose logging
choose step
frame=$((frame + 1))
wait_line console.txt 'rectangle with bounding box'
choose logging
expect_frame logged "$frame"
lines=$(wc -l <console.txt)
choose step
frame=$((frame + 1))
expect_frame unlogged "$frame"
[ "$(wc -l <console.txt)" = "$lines" ] || fail "drawing calls were logged after Logging was switched off: $(tail -n 2 console.txt)"

# Record Script: one tick, written when recording stops.
choose record
choose step
frame=$((frame + 1))
expect_frame recorded "$frame"
choose record
recorded() { [ "$(cat KANVO.SCR 2>/dev/null)" = "KANVO_PERIODIC(1);" ]; }
eventually 10 recorded || fail "KANVO.SCR holds \"$(cat KANVO.SCR 2>/dev/null)\", not the one recorded tick"

# Play One Script plays the tick; Playback Script then meets the end.
choose play_one
frame=$((frame + 1))
expect_frame played-one "$frame" "after Play One Script, the picture"
from=$(next_line console.txt)
choose playback
wait_line console.txt '^EOF encountered in script file KANVO.SCR$' "$from"
expect_frame played "$frame" "after a playback with nothing left to play, the picture"

choose quit
wait_status traffic
[ "$status" = 0 ] || fail "Quit ended traffic.exe with status $status"
echo "wine menu ($way): every command acted"
