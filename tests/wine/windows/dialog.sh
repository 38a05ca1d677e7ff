#!/usr/bin/env bash
# dialog.sh PREFIX OUT TWO_DISPLAYS_EXE CONTROL_PLACE_EXE: a second Display
# brings up the prompt dialog "KANVO_gets" with the error as its prompt.
# Typed text reaches its edit box; Escape and the close box leave it open;
# "Okay", by Return or by the mouse, ends the program with status 255 (its
# -1 as a Linux parent sees it); the line on stderr is there while the
# dialog is open.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
use_prefix "$1" "$2"
program=$3 place=$4
# The prompt is padded with spaces to 79 characters.
PROMPT=$(printf '%-79s' "Error: Attempted to instantiate multiple KANVO displays")

# control CLASS [TEXT]: sets control_x, control_y (screen pixels) and
# control_text of the dialog's first control of CLASS; false if none.
control() {
    "${wine[@]}" "$place" KANVO_gets "$@" >place.out 2>place.err </dev/null || return 1
    read -r control_x control_y < <(tr -d '\r' <place.out)
    control_text=$(tr -d '\r' <place.out | sed -n 2p)
}
edit_holds() { control Edit && [ "$control_text" = "$1" ]; }

# start_dialog: the program, and its dialog with the prompt; sets dialog.
start_dialog() {
    start_program two_displays "$program"
    dialog=$(window_id KANVO_gets)
    eventually 10 control Static || fail "the dialog has no prompt"
    [ "$control_text" = "$PROMPT" ] || fail "the dialog's prompt is \"$control_text\", not \"$PROMPT\""
    eventually 10 control Button Okay || fail "the dialog has no Okay button"
    grep -q '^kanvo: a program makes one Display' two_displays.err ||
        fail "no line about the second Display on stderr while the dialog is open: $(cat two_displays.err)"
}

# expect_255 HOW: the program has ended with the second Display's status.
expect_255() {
    wait_status two_displays
    [ "$status" = 255 ] || fail "$1 ended the program with status $status, not 255"
}

# Run 1: the edit box has the focus; Escape and the close box leave the
# dialog open, Return presses Okay.
start_dialog
focus "$dialog"
xdotool type "typed text"
eventually 10 edit_holds "typed text" || fail "the edit box holds \"$control_text\", not the typed text"
xdotool key Escape
close_window "$dialog"
# Keys are taken in order: once the next one is in the edit box, Escape and
# the close box have had their turn.
xdotool type "!"
eventually 10 edit_holds "typed text!" || fail "the edit box holds \"$control_text\" after Escape and the close box"
[ ! -s two_displays.status ] || fail "Escape or the close box ended the program (status $(cat two_displays.status))"
[ -n "$(xdotool search --onlyvisible --name '^KANVO_gets$')" ] || fail "Escape or the close box took the dialog away"
xdotool key Return
expect_255 "Return in the dialog"

# Run 2: a click on Okay.
start_dialog
xdotool mousemove --sync "$control_x" "$control_y" click 1
expect_255 "a click on Okay"
echo "wine dialog: the prompt, the edit box, Escape and the close box, Okay by Return and by the mouse"
