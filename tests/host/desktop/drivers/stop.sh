#!/usr/bin/env bash
# stop.sh TRAFFIC IGNORES_QUIT OUTDIR: stopped from outside, a
# recording run keeps its pending tick line and dies of the signal; a program
# that ignores KANVO_QUIT is stopped with one line once its window is closed,
# without spinning.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
traffic=$1
ignores_quit=$2
out=$3
mkdir -p "$out"
cd "$out"

# SIGINT is left out: a shell without job control starts background programs
# with it ignored, and an ignored signal stays ignored (the headless tests
# send it).
for signal in TERM HUP; do
    rm -f KANVO.SCR
    start_traffic "$traffic" ctrl+r
    sleep 1   # ten ticks recorded, none written yet
    kill -"$signal" "$pid"
    wait_exit "$pid" 5
    expected=$((128 + $(kill -l "$signal")))
    [ "$status" = "$expected" ] || fail "SIG$signal ended traffic with status $status, not $expected"
    grep -qx 'KANVO_PERIODIC([1-9][0-9]*);' KANVO.SCR || fail "SIG$signal lost the pending ticks: $(cat KANVO.SCR 2>&1)"
done

/usr/bin/time -f '%U %S' -o "$out/time.txt" "$ignores_quit" 2>"$out/ignores.err" &
pid=$!
started+=("$pid")
graphics=$(window_id "KANVO Graphics")
sleep 1
close_window "$graphics"
wait_exit "$pid" 5
[ "$status" = 1 ] || fail "the program that ignores KANVO_QUIT ended with status $status, not 1"
# (a sanitizer build adds its own report after it)
[ "$(grep -c '^kanvo:' ignores.err)" = 1 ] || fail "not one line on stderr: $(cat ignores.err)"
grep -q 'told KANVO_QUIT.*leave the loop when nextEvent returns KANVO_QUIT' ignores.err || fail "unclear: $(cat ignores.err)"
read -r user system <time.txt
echo "ignoring KANVO_QUIT: ${user}s user, ${system}s system for the whole run"
echo "desktop stop: all checks passed"
