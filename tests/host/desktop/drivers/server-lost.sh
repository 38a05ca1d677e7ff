#!/usr/bin/env bash
# server-lost.sh TRAFFIC OUTDIR: when the X server goes away during
# a run, traffic ends with status 1 and a clear message, and the script file
# it was recording keeps every line already written and the ticks still
# pending.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
traffic=$1
out=$2
mkdir -p "$out"
cd "$out"
rm -f KANVO.SCR ready.fifo
mkfifo ready.fifo

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>ready.fifo 2>"$out/xvfb.err" &
server=$!
started+=("$server")
read -r number <ready.fifo
export DISPLAY=":$number"

start_traffic "$traffic" ctrl+r
xdotool mousemove --sync 300 282 click 1
sleep 1   # the click has been taken and written; ticks follow it
kill "$server"
wait_exit "$pid"
[ "$status" = 1 ] || fail "losing the X server ended traffic with status $status, not 1"
grep -q 'lost the connection to the X display' traffic.err || fail "no clear message: $(cat traffic.err)"
grep -q '^KANVO_MOUSE(0, 0);$' KANVO.SCR || fail "the recorded click is lost: $(cat KANVO.SCR)"
tail -n 1 KANVO.SCR | grep -qx 'KANVO_PERIODIC([1-9][0-9]*);' || fail "the pending ticks are lost: $(cat KANVO.SCR)"
echo "desktop server lost: all checks passed"
