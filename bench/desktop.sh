#!/usr/bin/env bash
# desktop.sh BUILD [TICKS]: the desktop's figures under a fresh Xvfb: CPU of
# the traffic program while running and while halted (with its wake-ups),
# CPU of a plain FLTK program drawing the same town every 100 ms, CPU of an
# FLTK window that only wakes every 100 ms (what any program pays here to
# wake, the floor under the other two), and the tick period over TICKS
# ticks (1000: about 100 s). BUILD is a build tree with traffic and
# bench/desktop_*.
#
# CPU is read in nanoseconds from /proc/PID/schedstat, over ROUNDS rounds of
# SECONDS seconds with the programs taking turns, and printed with the X
# server's CPU over the same time beside it: the plain program has the
# server draw its shapes, so the server's share is part of its cost.
set -euo pipefail
if [ -z "${DISPLAY_READY:-}" ]; then
    exec env DISPLAY_READY=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build=$(cd "$1" && pwd)
ticks=${2:-1000}
seconds=${SECONDS_PER_ROUND:-10}
rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
server=$(pgrep -n Xvfb)

cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
# measure PID LABEL: CPU share of PID and of the X server, microseconds of
# PID's CPU per 100 ms tick, and PID's voluntary wake-ups, over $seconds.
measure() {
    local c0 s0 w0 c1 s1 w1
    c0=$(cpu_ns "$1") s0=$(cpu_ns "$server") w0=$(wakeups "$1")
    sleep "$seconds"
    c1=$(cpu_ns "$1") s1=$(cpu_ns "$server") w1=$(wakeups "$1")
    awk -v c=$((c1 - c0)) -v x=$((s1 - s0)) -v w=$((w1 - w0)) -v s="$seconds" -v l="$2" \
        'BEGIN { printf "%-26s CPU %5.2f%% (%4.0f us a tick)   X server %5.2f%%   wake-ups %5.1f/s\n",
                 l, c / (1e7 * s), c / (1e4 * s), x / (1e7 * s), w / s }'
}
# start COMMAND...: runs it in the background and leaves its pid in started.
start() {
    "$@" >/dev/null 2>&1 &
    started=$!
    sleep 2
}

for round in $(seq "$rounds"); do
    start "$build/traffic"
    measure "$started" "traffic, running"
    if [ "$round" -eq "$rounds" ]; then
        id=$(timeout 20 xdotool search --sync --onlyvisible --name '^KANVO Graphics$' | head -n 1)
        xdotool windowfocus --sync "$id" key ctrl+h
        sleep 1
        measure "$started" "traffic, halted"
    fi
    kill "$started"
    start "$build/bench/desktop_plain_town"
    measure "$started" "plain FLTK town, running"
    kill "$started"
    start "$build/bench/desktop_idle_window"
    measure "$started" "idle FLTK window"
    kill "$started"
done

TICKS=$ticks "$build/bench/desktop_tick_period" 2>/dev/null
