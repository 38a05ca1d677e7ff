#!/usr/bin/env bash
# traffic.sh TRAFFIC SESSION OUTDIR: the traffic animation in real
# windows: geometry, halt, resume and single step, logging from the menu,
# recording and playback, the empty town against the headless capture, the
# CPU used while halted, Control released when the focus leaves, and the
# close box. SESSION is the headless session that runs the town empty.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
traffic=$1
session=$2
out=$3
mkdir -p "$out"
cd "$out"
rm -f KANVO.SCR console.txt
: >console.txt

KANVO_PLATFORM=headless KANVO_SESSION="$session" KANVO_CAPTURE="$out/headless.png" "$traffic" >/dev/null

KANVO_CONSOLE="$out/console.txt" "$traffic" 2>"$out/traffic.err" &
pid=$!
started+=("$pid")
graphics=$(window_id "KANVO Graphics")
text=$(window_id "KANVO Text")
expect_geometry "$graphics" 0 0 601 540
expect_geometry "$text" 0 683 1280 341

# client NAME: the graphics window's client area (below the menu bar) as NAME.png.
client() {
    import -window "$graphics" "$out/full.png"
    convert "$out/full.png" -crop 601x515+0+25 +repage "$out/$1.png"
}
differ() { compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true; }
same() { [ "$(differ "$1" "$2")" = 0 ] || fail "$3 ($(differ "$1" "$2") pixels differ)"; }
changed() { [ "$(differ "$1" "$2")" != 0 ] || fail "$3"; }
# moved_from NAME: a fresh screenshot (as "now") differs from NAME.
moved_from() { client now && [ "$(differ now "$1")" != 0 ]; }
settle() { sleep 1; }
# open_menu NAME: opens the Run menu and screenshots the screen as NAME.png
# once the menu (light gray where the canvas is white) is up.
menu_up() { import -window root "$out/$1.png" && [ "$(convert "$out/$1.png" -format '%[pixel:p{100,40}]' info:)" = "srgb(192,192,192)" ]; }
open_menu() {
    xdotool mousemove --sync 20 12 click 1
    eventually 5 menu_up "$1" || fail "the Run menu did not open"
}   # ten timer periods: a tick armed before a halt has come

xdotool windowfocus --sync "$graphics"
client start
xdotool key ctrl+h
settle
client halted1
sleep 1
client halted2
same halted1 halted2 "the picture moved while halted"

# One frame, recorded with a click; the click writes the pending tick first.
xdotool key ctrl+r
xdotool key ctrl+f
eventually 5 moved_from halted2 || fail "Ctrl+F did not advance the picture"
settle
client stepped1
sleep 1
client stepped2
same stepped1 stepped2 "the picture moved after one frame"
xdotool mousemove --sync 310 300 click 1
xdotool key ctrl+r
expected=$'KANVO_PERIODIC(1);\nKANVO_MOUSE(10, -18);'
recorded() { [ "$(cat KANVO.SCR 2>/dev/null)" = "$expected" ]; }
eventually 5 recorded || fail "KANVO.SCR holds: $(cat KANVO.SCR)"

# Playback replays the tick (and the click), then reports the end of the file.
xdotool key ctrl+p
wait_line console.txt '^EOF encountered in script file KANVO.SCR$'
eventually 5 moved_from stepped2 || fail "playback did not replay the recorded tick"

# Control held while the focus goes elsewhere does not drop later characters.
xdotool key ctrl+r
xdotool keydown ctrl
xdotool windowfocus --sync "$(root_id)"
xdotool keyup ctrl
xdotool windowfocus --sync "$graphics"
xdotool type z
xdotool key ctrl+r
typed() { grep -q '^KANVO_KBD(122);$' KANVO.SCR; }
eventually 5 typed || fail "z typed after the focus came back was dropped: $(cat KANVO.SCR)"

# Logging from the menu: the check mark, and drawing calls in the text window.
open_menu menu-before
xdotool mousemove --sync 60 99 click 1
xdotool key ctrl+a
wait_line console.txt 'rectangle with bounding box'
settle
import -window "$text" "$out/text-window.png"
open_menu menu-after
xdotool key Escape
for name in menu-before menu-after; do convert "$out/$name.png" -crop 12x12+7+93 +repage "$out/$name-check.png"; done
changed menu-before-check menu-after-check "the Logging check mark did not change"
# The newest line is at the bottom; a screenful of them reaches the top half.
[ "$(convert "$out/text-window.png" -crop 1280x150+0+0 -format '%[fx:minima.intensity<0.5]' info:)" = 1 ] ||
    fail "the text window shows no drawing-call lines"
xdotool windowfocus --sync "$graphics"
xdotool key ctrl+l

# Running again, the town empties; it must then match the headless capture.
client running1
eventually 5 moved_from running1 || fail "Ctrl+A did not resume the animation"
for _ in $(seq 60); do
    client now
    [ "$(differ now headless)" = 0 ] && break
    sleep 1
done
same now headless "the empty town differs from the headless capture"

# Halted, the program sleeps.
xdotool key ctrl+h
sleep 0.3
hz=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 3
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
used=$((after - before))
echo "CPU while halted: $used of $((3 * hz)) clock ticks over 3 s"
[ $((used * 100)) -lt $((3 * hz)) ] || fail "halted, the program used $used of $((3 * hz)) clock ticks"

close_window "$graphics"
wait_exit "$pid"
[ "$status" = 0 ] || fail "the close box ended traffic with status $status"
echo "desktop traffic: all checks passed"
