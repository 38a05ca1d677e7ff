#!/usr/bin/env bash
# text-window.sh WARNINGS OUTDIR [openbox]: the text window of a program that
# wrote three lines shows each of them once, after every paint the desktop
# asks for (its first showing, the frame a window manager adds), with no
# window manager or under openbox. Leaves OUTDIR/text.png, the text window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
warnings=$1
out=$2
manager=${3:-}   # openbox when under-xvfb.sh --openbox started it
mkdir -p "$out"


: >"$out/console.txt"
KANVO_CONSOLE="$out/console.txt" "$warnings" 2>"$out/warnings.err" &
pid=$!
started+=("$pid")
graphics=$(window_id "KANVO Graphics")
text=$(window_id "KANVO Text")
[ "$(wc -l <"$out/console.txt")" = 3 ] || fail "the program did not write three lines: $(cat "$out/console.txt")"
sleep 1   # every paint of the windows' first showing has come

# lines: the number of bands of rows with dark (text) pixels in text.png.
import -window "$text" "$out/text.png"
lines() {
    convert "$out/text.png" -colorspace gray -threshold 50% -scale "1x$(identify -format %h "$out/text.png")!" \
        -depth 8 txt:- | awk -F'[(),]' 'NR > 1 { dark = $3 < 255; if (dark && !was) ++bands; was = dark }
        END { print bands + 0 }'
}
[ "$(lines)" = 3 ] || fail "the text window shows $(lines) lines of text, not the 3 written (see $out/text.png)"

close_window "$graphics"
wait_exit "$pid"
[ "$status" = 0 ] || fail "the program ended with status $status after its close box"
echo "desktop text window ${manager:-without a window manager}: all checks passed"
