#!/usr/bin/env bash
# close-box.sh PREFIX OUT TRAFFIC_EXE: the graphics window's close box ends
# traffic.exe with status 0, running or halted, and takes both windows away.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
use_prefix "$1" "$2"
traffic=$3

for state in running halted; do
    start_traffic "$traffic"
    [ "$state" = running ] || xdotool key ctrl+h
    close_window "$graphics"
    wait_status traffic
    [ "$status" = 0 ] || fail "the close box ended traffic.exe ($state) with status $status"
    gone() { [ -z "$(xdotool search --onlyvisible --name '^KANVO (Graphics|Text)$')" ]; }
    eventually 10 gone || fail "a window of traffic.exe stayed after it ended"
done
echo "wine close box: traffic.exe ended with status 0, running and halted"
