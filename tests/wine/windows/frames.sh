#!/usr/bin/env bash
# frames.sh PREFIX OUT TRAFFIC_EXE NATIVE_TRAFFIC TOWN_SESSION: traffic.exe's
# client pixels are the headless capture of the same tick. Halted, the
# picture is one of the headless frames, N; each Ctrl+F gives frame N + 1;
# Ctrl+A sets it moving, and the empty town is the native headless run's last
# picture. Ctrl+Q then ends the program with status 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
use_prefix "$1" "$2"
traffic=$3 native=$4 town=$5

headless_frames "$native" 200
KANVO_PLATFORM=headless KANVO_SESSION="$town" KANVO_CAPTURE="$out/empty.png" "$native" >/dev/null 2>>headless.err ||
    fail "the headless traffic failed: $(cat headless.err)"

start_traffic "$traffic"
xdotool key ctrl+h
frame=$(halted_frame halted)
for step in 1 2; do
    xdotool key ctrl+f
    expect_frame "stepped-$step" $((frame + step)) "after $step Ctrl+F from frame $frame, the picture"
done

xdotool key ctrl+a
eventually 10 moves_from "stepped-2" || fail "Ctrl+A did not set the picture moving"
empty=$(signature empty)
is_empty() { shot now && [ "$(signature now)" = "$empty" ]; }
eventually 90 is_empty || fail "the town never became the headless empty town ($out/now.png, $out/empty.png)"

xdotool key ctrl+q
wait_status traffic
[ "$status" = 0 ] || fail "Ctrl+Q ended traffic.exe with status $status"
echo "wine frames: halted at frame $frame, two steps and the empty town are the headless pixels"
