#!/usr/bin/env bash
# frames.sh PROBE OUTDIR: both windows under a window manager (openbox,
# which tests/xvfb/under-xvfb.sh --openbox starts): each frame's corner at
# the position the program asked for, the graphics window its own size
# inside its frame, the text window's frame and window together the size
# asked for; the graphics window asks for a frame that offers moving and
# closing only, the text window for everything. Leaves OUTDIR/frames.png,
# the screen.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
out=$2
mkdir -p "$out"

start_probe "$probe" frames
graphics=$(window_id "Probe Graphics")
text=$(window_id "Probe Text")

# frame ID: the window manager's frame around window ID (its ancestor that
# is a child of the root).
root=$(root_id)
frame() {
    local window=$1 parent
    for _ in 1 2 3 4 5 6 7 8; do
        parent=$(xwininfo -children -id "$window" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ $((parent)) = $((root)) ] && { echo "$window"; return; }
        window=$parent
    done
    fail "window $1 has no frame"
}
# geometry ID: "X,Y WIDTHxHEIGHT" of window ID on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x "," y " " w "x" h}'
}
# framed ID FRAME CLIENT: the frame and the window inside it have these
# geometries, once the window manager has settled them.
framed() { [ "$(geometry "$(frame "$1")")" = "$2" ] && [ "$(geometry "$1")" = "$3" ]; }
expect_framed() {
    eventually 10 framed "$@" ||
        fail "window $1: frame $(geometry "$(frame "$1")"), window $(geometry "$1"); wanted frame $2, window $3"
}

# openbox's frame: 1 pixel left, right and (fixed size) bottom, 20 on top, 5
# at the bottom of a resizable window.
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.* = //'; }
[ "$(extents "$graphics")" = "1, 1, 20, 1" ] || fail "graphics frame extents $(extents "$graphics")"
[ "$(extents "$text")" = "1, 1, 20, 5" ] || fail "text frame extents $(extents "$text")"
expect_framed "$graphics" "0,0 603x561" "1,20 601x540"
expect_framed "$text" "0,683 1280x341" "1,703 1278x316"

# The graphics window asks for a frame that moves and closes (Motif
# functions 0x24) with a border, title and window menu only (decorations
# 0x1a): no sizing border, no minimise or maximise box.
motif() { xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.* = //'; }
[ "$(motif "$graphics")" = "0x3, 0x24, 0x1a, 0x0, 0x0" ] || fail "the graphics window's Motif hints: $(motif "$graphics")"
[ "$(motif "$text")" = "0x3, 0x3e, 0x7e, 0x0, 0x0" ] || fail "the text window's Motif hints: $(motif "$text")"
# What openbox lets the user do with each window. (It offers minimising
# whatever a window asks.)
actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed 's/.* = //'; }
offers() { grep -q "_NET_WM_ACTION_$2\b" <<<"$(actions "$1")"; }
for action in MOVE CLOSE; do
    offers "$graphics" "$action" || fail "the graphics window's frame does not offer $action: $(actions "$graphics")"
done
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    ! offers "$graphics" "$action" || fail "the graphics window's frame offers $action: $(actions "$graphics")"
done
for action in MOVE CLOSE RESIZE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    offers "$text" "$action" || fail "the text window's frame does not offer $action: $(actions "$text")"
done

sleep 0.5   # the graphics window paints its picture
import -window root "$out/frames.png"
pixel() { convert "$out/frames.png" -format "%[pixel:p{$1,$2}]" info:; }
[ "$(pixel 1 45)" = "srgb(255,0,0)" ] || fail "the graphics client's red frame is not at (1,45): $(pixel 1 45)"
[ "$(pixel 151 195)" = "srgb(0,0,255)" ] || fail "the graphics client's blue square is not at (151,195)"

close_window "$graphics"
wait_exit "$pid"
[ "$status" = 0 ] || fail "the probe ended with status $status after its close box"
echo "desktop frames: all checks passed"
