#!/usr/bin/env bash
# dialog.sh PROGRAM OUTDIR: a second Display brings up the prompt
# dialog. Escape and the close box leave it open; "Okay", by Return or by
# the mouse, ends the program with status 255.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
out=$2
mkdir -p "$out"
cd "$out"

# Run 1: Escape, the close box, then Return on the focused edit box.
"$program" 2>"$out/dialog.err" &
pid=$!
started+=("$pid")
dialog=$(window_id "KANVO_gets")
expect_geometry "$dialog" 100 125 370 184
xdotool windowfocus --sync "$dialog"
xdotool type "typed text"
import -window "$dialog" "$out/dialog.png"
xdotool key Escape
close_window "$dialog"
sleep 0.5   # what would close the dialog has had its time
kill -0 "$pid" 2>/dev/null || fail "the dialog closed on Escape or its close box"
[ -n "$(xdotool search --onlyvisible --name '^KANVO_gets$')" ] || fail "the dialog window went away"
xdotool key Return
wait_exit "$pid"
[ "$status" = 255 ] || fail "Return in the dialog ended the program with status $status, not 255"

# Run 2: the mouse on "Okay".
"$program" 2>>"$out/dialog.err" &
pid=$!
started+=("$pid")
dialog=$(window_id "KANVO_gets")
xdotool mousemove --sync 284 287 click 1
wait_exit "$pid"
[ "$status" = 255 ] || fail "Okay ended the program with status $status, not 255"
echo "desktop dialog: all checks passed"
