#!/usr/bin/env bash
# keys.sh PROBE OUTDIR: keys with no window manager and nobody giving
# the focus by hand. The server sends keys to the window under the pointer;
# a click takes the focus, so keys then follow the click.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
out=$2
mkdir -p "$out"
start_probe "$probe" keys
graphics=$(window_id "Probe Graphics")
window_id "Probe Text" >/dev/null

# set_focus none|pointer: the server's focus, as a bare server or another
# program may leave it.
set_focus() {
    /usr/bin/python3 -c "import sys
from Xlib import X, display
d = display.Display()
d.set_input_focus({'none': X.NONE, 'pointer': X.PointerRoot}[sys.argv[1]], X.RevertToNone, X.CurrentTime)
d.sync()" "$1"
}

# The pointer alone: keys go to the window it is in.
set_focus pointer
xdotool mousemove --sync 300 300
xdotool key a
wait_line "$log" '^KEYDOWN 65$'
wait_line "$log" '^CHAR 97$'
wait_line "$log" '^KEYUP 65$'
from=$(next_line "$log")
xdotool mousemove --sync 300 800
xdotool key b
wait_line "$log" '^CHAR 98 text$' "$from"
wait_line "$log" '^KEYUP 66 text$' "$from"

# Control released with the pointer outside the program's windows, where the
# program cannot see it, is released in the program too.
xdotool mousemove --sync 300 300
from=$(next_line "$log")
xdotool keydown ctrl
wait_line "$log" '^KEYDOWN 17$' "$from"
xdotool mousemove --sync 900 600
wait_line "$log" '^KEYUP 17$' "$from"
xdotool keyup ctrl
xdotool mousemove --sync 300 300
xdotool key c
wait_line "$log" '^CHAR 99$' "$from"

# With the focus nowhere, a click gives it to the window clicked; keys then
# reach it wherever the pointer goes.
set_focus none
xdotool mousemove --sync 300 800 click 1
xdotool mousemove --sync 900 600
from=$(next_line "$log")
xdotool key d
wait_line "$log" '^CHAR 100 text$' "$from"
xdotool mousemove --sync 300 300 click 1
xdotool mousemove --sync 900 600
from=$(next_line "$log")
xdotool key e
wait_line "$log" '^CHAR 101$' "$from"

close_window "$graphics"
wait_exit "$pid"
[ "$status" = 0 ] || fail "the probe ended with status $status after its close box"
echo "desktop keys: all checks passed"
