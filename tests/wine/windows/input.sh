#!/usr/bin/env bash
# input.sh PREFIX OUT TRAFFIC_EXE NATIVE_TRAFFIC: clicks and typed keys reach
# traffic.exe as events, recorded into KANVO.SCR and played back. Halted at
# headless frame N, a recording holds each click at its display coordinates
# (the client area's centre, its corners), each typed character by its code,
# the tick of one Ctrl+F; its playback replays that tick (frame N + 2) and
# then reports the end of the file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
use_prefix "$1" "$2"
traffic=$3 native=$4

# Client pixel -> the display point it is: the origin is at (300, 257), y up.
clicks=("300 257" "0 0" "600 0" "0 514" "600 514" "310 275")
typed='aZ 1?'

headless_frames "$native" 200
start_traffic "$traffic"
xdotool key ctrl+h
frame=$(halted_frame halted)

expected=()
xdotool key ctrl+r
for click in "${clicks[@]}"; do
    read -r x y <<<"$click"
    click_client "$x" "$y"
    expected+=("KANVO_MOUSE($((x - 300)), $((257 - y)));")
done
xdotool type --delay 50 "$typed"
for ((i = 0; i < ${#typed}; i++)); do expected+=("KANVO_KBD($(printf '%d' "'${typed:i:1}"));"); done
# Ctrl+F is a shortcut, not a character: only its tick is recorded.
xdotool key ctrl+f
expected+=("KANVO_PERIODIC(1);")
expect_frame stepped $((frame + 1)) "after Ctrl+F while recording, the picture"
xdotool key ctrl+r
want=$(printf '%s\n' "${expected[@]}")
recorded() { [ "$(tr -d '\r' <KANVO.SCR 2>/dev/null)" = "$want" ]; }
eventually 10 recorded || fail "KANVO.SCR holds
$(cat KANVO.SCR 2>/dev/null)
and not
$want"

from=$(next_line console.txt)
xdotool key ctrl+p
wait_line console.txt '^EOF encountered in script file KANVO.SCR$' "$from"
expect_frame played $((frame + 2)) "after the playback, the picture"

xdotool key ctrl+q
wait_status traffic
[ "$status" = 0 ] || fail "Ctrl+Q ended traffic.exe with status $status"
echo "wine input: ${#clicks[@]} clicks and ${#typed} characters recorded at their coordinates and codes, and played back"
