#!/usr/bin/env bash
# traffic.sh launch RUN TRAFFIC SESSION LAYOUT | traffic.sh CHECK RUN |
# traffic.sh shutdown RUN: the traffic animation in real windows, one check
# of one behaviour per call, all on one run of the program. "launch" starts
# an Xvfb of its own with traffic in it and leaves both running, noting in
# RUN/state what the checks need; each CHECK drives the running program on
# from where the check before it left it (the order is the one in
# check_names); "shutdown" ends whatever is still running. SESSION is the
# headless session that runs the town empty; LAYOUT the menu layout program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
action=$1
out=$2

check_names=(windows halt step record playback focus_loss logging_menu resume empty_town halted_cpu close_box)

launch() {
    local traffic=$1 session=$2 layout=$3 number
    rm -rf "$out"
    mkdir -p "$out"
    cd "$out"
    : >console.txt
    KANVO_PLATFORM=headless KANVO_SESSION="$session" KANVO_CAPTURE="$out/headless.png" "$traffic" >/dev/null

    # Both outlive this script, in sessions of their own, holding none of its
    # output open.
    mkfifo ready.fifo
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>ready.fifo </dev/null >xvfb.log 2>&1 &
    echo "server=$!" >>state
    read -r -t 20 number <ready.fifo || fail "Xvfb did not start: $(cat xvfb.log)"
    export DISPLAY=":$number"
    echo "export DISPLAY=$DISPLAY" >>state
    # traffic's exit status goes to RUN/status when it ends.
    setsid bash -c 'KANVO_CONSOLE="$1" "$2" 2>traffic.err & echo $! >traffic.pid; wait $!; echo $? >status' \
        launch "$out/console.txt" "$traffic" </dev/null >/dev/null 2>&1 &
    eventually 5 test -s traffic.pid || fail "traffic did not start"
    echo "pid=$(cat traffic.pid)" >>state
    echo "graphics=$(window_id "KANVO Graphics")" >>state
    echo "text=$(window_id "KANVO Text")" >>state
    load_layout "$layout"
    declare -p menu_bar menu_title_x menu_top menu_row menu_row_h run_logging >>state
}

shutdown() {
    [ -f "$out/state" ] || return 0
    source "$out/state"
    if [ -n "${pid:-}" ] && [ ! -s "$out/status" ]; then kill "$pid" 2>/dev/null || true; fi
    kill "$server" 2>/dev/null || true
}

# client NAME: the graphics window's client area (below the menu bar) as NAME.png.
client() { import -window "$graphics" -crop +0+"$menu_bar" +repage "$out/$1.png"; }
differ() { compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true; }
same() { [ "$(differ "$1" "$2")" = 0 ] || fail "$3 ($(differ "$1" "$2") pixels differ)"; }
changed() { [ "$(differ "$1" "$2")" != 0 ] || fail "$3"; }
# moved_from NAME: a fresh screenshot (as "now") differs from NAME.
moved_from() { client now && [ "$(differ now "$1")" != 0 ]; }
settle() { sleep 1; }   # ten timer periods: a tick armed before a halt has come
# open_menu NAME: opens the Run menu and screenshots the screen as NAME.png
# once the menu is drawn (menu gray, where the canvas is white, between its
# first two rows); menu_left is then the menu's left edge.
menu_drawn() {
    import -window root "$out/$1.png" &&
        [ "$(convert "$out/$1.png" -format "%[pixel:p{$menu_title_x,$((menu_top + menu_row_h + 1))}]" info:)" = "srgb(192,192,192)" ]
}
open_menu() {
    open_run_menu
    menu_left=$(xwininfo -id "$(menu_window)" | sed -n 's/^ *Absolute upper-left X: *//p')
    eventually 5 menu_drawn "$1" || fail "the Run menu was not drawn"
}

check_windows() {
    expect_geometry "$graphics" 0 0 601 540
    expect_geometry "$text" 0 683 1280 341
}

# Halted, the picture stands still.
check_halt() {
    xdotool key ctrl+h
    settle
    client halted1
    sleep 1
    client halted2
    same halted1 halted2 "the picture moved while halted"
}

# Ctrl+F while halted advances exactly one frame.
check_step() {
    client before
    xdotool key ctrl+f
    eventually 5 moved_from before || fail "Ctrl+F did not advance the picture"
    settle
    client stepped1
    sleep 1
    client stepped2
    same stepped1 stepped2 "the picture moved after one frame"
}

# One frame, recorded with a click; the click writes the pending tick first.
check_record() {
    client before
    xdotool key ctrl+r
    xdotool key ctrl+f
    eventually 5 moved_from before || fail "Ctrl+F did not advance the picture"
    settle
    xdotool mousemove --sync 310 $((menu_bar + 275)) click 1
    xdotool key ctrl+r
    expected=$'KANVO_PERIODIC(1);\nKANVO_MOUSE(10, -18);'
    recorded() { [ "$(cat KANVO.SCR 2>/dev/null)" = "$expected" ]; }
    eventually 5 recorded || fail "KANVO.SCR holds: $(cat KANVO.SCR)"
}

# Playback replays the tick (and the click), then reports the end of the file.
check_playback() {
    settle
    client before
    local from
    from=$(next_line console.txt)
    xdotool key ctrl+p
    wait_line console.txt '^EOF encountered in script file KANVO.SCR$' "$from"
    eventually 5 moved_from before || fail "playback did not replay the recorded tick"
}

# Control held while the focus goes elsewhere does not drop later characters.
check_focus_loss() {
    xdotool key ctrl+r
    xdotool keydown ctrl
    xdotool windowfocus --sync "$(root_id)"
    xdotool keyup ctrl
    xdotool windowfocus --sync "$graphics"
    xdotool type z
    xdotool key ctrl+r
    typed() { grep -q '^KANVO_KBD(122);$' KANVO.SCR; }
    eventually 5 typed || fail "z typed after the focus came back was dropped: $(cat KANVO.SCR)"
}

# Logging from the menu: the check mark, and drawing calls in the text window.
check_logging_menu() {
    open_menu menu-before
    click_menu_row "$run_logging"
    xdotool key ctrl+a
    wait_line console.txt 'rectangle with bounding box'
    settle
    import -window "$text" "$out/text-window.png"
    open_menu menu-after
    xdotool key Escape
    # The check mark sits at the left end of the row.
    local top=$((menu_top + run_logging * menu_row))
    for name in menu-before menu-after; do
        convert "$out/$name.png" -crop $((2 * menu_row_h))x"$menu_row_h"+"$menu_left"+"$top" +repage "$out/$name-check.png"
    done
    changed menu-before-check menu-after-check "the Logging check mark did not change"
    # The newest line is at the bottom; a screenful of them reaches the top half.
    [ "$(convert "$out/text-window.png" -crop 1280x150+0+0 -format '%[fx:minima.intensity<0.5]' info:)" = 1 ] ||
        fail "the text window shows no drawing-call lines"
    xdotool windowfocus --sync "$graphics"
    xdotool key ctrl+l
}

# Ctrl+A sets the picture moving.
check_resume() {
    xdotool key ctrl+a
    client running1
    eventually 5 moved_from running1 || fail "Ctrl+A did not resume the animation"
}

# Running on, the town empties; it must then match the headless capture.
check_empty_town() {
    for _ in $(seq 60); do
        client now
        [ "$(differ now headless)" = 0 ] && break
        sleep 1
    done
    same now headless "the empty town differs from the headless capture"
}

# Halted, the program sleeps.
check_halted_cpu() {
    xdotool key ctrl+h
    sleep 0.3
    local hz before after used
    hz=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 3
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    used=$((after - before))
    echo "CPU while halted: $used of $((3 * hz)) clock ticks over 3 s"
    [ $((used * 100)) -lt $((3 * hz)) ] || fail "halted, the program used $used of $((3 * hz)) clock ticks"
}

# The close box ends traffic with status 0.
check_close_box() {
    close_window "$graphics"
    eventually 20 test -s status || fail "traffic did not end after its close box"
    [ "$(cat status)" = 0 ] || fail "the close box ended traffic with status $(cat status)"
}

case $action in
launch) shift 2; launch "$@" ;;
shutdown) shutdown ;;
*)
    [[ " ${check_names[*]} " == *" $action "* ]] || fail "no check named $action (${check_names[*]})"
    [ -f "$out/state" ] || fail "traffic was not launched in $out"
    cd "$out"
    source state
    [ ! -s status ] || fail "traffic is no longer running (status $(cat status))"
    xdotool windowfocus --sync "$graphics"
    "check_$action"
    echo "desktop traffic: $action passed"
    ;;
esac
