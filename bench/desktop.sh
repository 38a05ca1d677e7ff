#!/usr/bin/env bash
# desktop.sh BUILD [TICKS]: the desktop's figures under a fresh Xvfb: CPU of
# the traffic program while running and while halted (with its wake-ups),
# CPU of a plain FLTK program drawing the same town every 100 ms, and the
# tick period over TICKS ticks (1000: about 100 s). BUILD is a build tree
# with traffic and bench/desktop_*.
set -euo pipefail
if [ -z "${DISPLAY_READY:-}" ]; then
    exec env DISPLAY_READY=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build=$(cd "$1" && pwd)
ticks=${2:-1000}
seconds=10
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
# measure PID LABEL: CPU share and voluntary wake-ups over $seconds seconds.
measure() {
    local c0 w0 c1 w1
    c0=$(cpu_ticks "$1") w0=$(wakeups "$1")
    sleep "$seconds"
    c1=$(cpu_ticks "$1") w1=$(wakeups "$1")
    awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v hz="$hz" -v s="$seconds" -v l="$2" \
        'BEGIN { printf "%-28s CPU %5.2f%%   wake-ups %6.1f/s\n", l, 100 * c / (hz * s), w / s }'
}

"$build/traffic" >/dev/null 2>&1 &
traffic=$!
id=$(timeout 20 xdotool search --sync --onlyvisible --name '^KANVO Graphics$' | head -n 1)
sleep 2
measure "$traffic" "traffic, running"
xdotool windowfocus --sync "$id" key ctrl+h
sleep 1
measure "$traffic" "traffic, halted"
kill "$traffic"

"$build/bench/desktop_plain_town" >/dev/null 2>&1 &
plain=$!
sleep 2
measure "$plain" "plain FLTK town, running"
kill "$plain"

TICKS=$ticks "$build/bench/desktop_tick_period" 2>/dev/null
