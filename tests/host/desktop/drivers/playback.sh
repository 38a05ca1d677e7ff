#!/usr/bin/env bash
# playback.sh TRAFFIC LAYOUT OUTDIR: while a script plays a tick line that
# would last for ever, the user stays in control: Ctrl+P stops the playback,
# and Ctrl+Q, the Run menu's Quit and the close box each end the run at once.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
traffic=$1
load_layout "$2"
out=$3
mkdir -p "$out"
cd "$out"

# client NAME: the graphics window's client area (below the menu bar) as NAME.png.
client() { import -window "$graphics" -crop +0+"$menu_bar" +repage "$out/$1.png"; }
differ() { compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true; }
moved_from() { client now && [ "$(differ now "$1")" != 0 ]; }

# start: traffic with the endless tick line, halted, then playing it.
start() {
    echo 'KANVO_PERIODIC(2147483647);' >KANVO.SCR
    start_traffic "$traffic" ctrl+h
    sleep 0.5
    client halted
    xdotool key ctrl+p
    eventually 5 moved_from halted || fail "Ctrl+P did not start the playback"
}

# Ctrl+P again: the picture stands still.
start
xdotool key ctrl+p
sleep 0.5
client stopped1
sleep 1
client stopped2
[ "$(differ stopped1 stopped2)" = 0 ] || fail "Ctrl+P during playback did not stop it"
xdotool key ctrl+q
wait_exit "$pid" 5
[ "$status" = 0 ] || fail "Ctrl+Q after the playback ended traffic with status $status"

for ending in ctrl+q menu close; do
    start
    case $ending in
    ctrl+q) xdotool key ctrl+q ;;
    menu)
        open_run_menu
        # From no row chosen, the first Down reaches row 0.
        for _ in $(seq 0 "$run_quit"); do xdotool key Down; done
        xdotool key Return
        ;;
    close) close_window "$graphics" ;;
    esac
    wait_exit "$pid" 5
    [ "$status" = 0 ] || fail "$ending during playback: traffic did not end at once (status $status)"
done
echo "desktop playback: all checks passed"
