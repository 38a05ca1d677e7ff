#!/usr/bin/env bash
# probe.sh PROBE LAYOUT OUTDIR: the desktop back-end under a small host
# program (tests/host/desktop/programs/probe.cpp), which prints the input it gets.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
load_layout "$2"
out=$3
mkdir -p "$out"
start_probe "$probe" probe
graphics=$(window_id "Probe Graphics")
text=$(window_id "Probe Text")
expect_geometry "$graphics" 0 0 601 540
expect_geometry "$text" 0 683 1280 341

# The client area starts below the menu bar.
import -window "$graphics" "$out/probe-graphics.png"
import -window "$text" "$out/probe-text.png"
# client_pixel X Y: the colour at client pixel (X, Y).
client_pixel() { convert "$out/probe-graphics.png" -format "%[pixel:p{$1,$(($2 + menu_bar))}]" info:; }
[ "$(client_pixel 150 150)" = "srgb(0,0,255)" ] || fail "client pixel (150,150) is $(client_pixel 150 150), not blue"
[ "$(client_pixel 0 0)" = "srgb(255,0,0)" ] || fail "client pixel (0,0) is $(client_pixel 0 0), not the red frame"
[ "$(client_pixel 300 275)" = "srgb(255,255,255)" ] || fail "client pixel (300,275) is not white"

xdotool mousemove --sync 10 $((20 + menu_bar)) click 1
wait_line "$log" '^CLICK 10 20$'

xdotool windowfocus --sync "$graphics"
xdotool key a
wait_line "$log" '^KEYDOWN 65$'
wait_line "$log" '^CHAR 97$'
wait_line "$log" '^KEYUP 65$'
xdotool key shift+KP_Add F3 Escape
wait_line "$log" '^KEYDOWN 107$'
wait_line "$log" '^KEYDOWN 114$'
wait_line "$log" '^CHAR 27$'

# Control that goes up while another window has the focus is released.
from=$(next_line "$log")
xdotool keydown ctrl
wait_line "$log" '^KEYDOWN 17$'
xdotool windowfocus --sync "$(root_id)"
wait_line "$log" '^KEYUP 17$' "$from"
xdotool keyup ctrl
xdotool windowfocus --sync "$graphics"
xdotool key z
wait_line "$log" '^CHAR 122$'

# Control that goes up while the open menu holds the keyboard is released.
from=$(next_line "$log")
xdotool keydown ctrl
wait_line "$log" '^KEYDOWN 17$' "$from"
click_menu_title
xdotool keyup ctrl
xdotool key Escape
wait_line "$log" '^KEYUP 17$' "$from"
xdotool key y
wait_line "$log" '^CHAR 121$'

# The Run menu's first item (the probe's menu has rows of the Run menu's size).
open_run_menu
import -window root "$out/probe-menu.png"
click_menu_row 0
wait_line "$log" '^COMMAND 1$'

close_window "$graphics"
wait_exit "$pid"
[ "$status" = 0 ] || fail "the probe ended with status $status after its close box"
echo "desktop probe: all checks passed"
