# lib.sh: helpers for the real-window test scripts (sourced). There
# is no window manager: windows sit at the position they ask for, and focus
# is given with XSetInputFocus (xdotool windowfocus).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Programs a script starts: ended if the script stops early.
started=()
trap 'for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_line FILE REGEX [FIRST]: blocks until a line of FILE, from line FIRST
# on (1 by default), matches REGEX.
wait_line() {
    local file=$1 pattern=$2 first=${3:-1}
    timeout 20 bash -c '
        while IFS= read -r line; do [[ $line =~ $0 ]] && exit 0; done < <(tail -n +"$2" -f -s 0.2 --pid=$$ "$1" 2>/dev/null)
        exit 1' "$pattern" "$file" "$first" 2>/dev/null || fail "no line matching /$pattern/ in $file within 20 s"
}

# next_line FILE: the number of the next line FILE will get.
next_line() { echo $(($(wc -l <"$1") + 1)); }

# start_traffic TRAFFIC KEY: starts the program with its errors in
# $out/traffic.err, sets pid and graphics, and presses KEY (ctrl+r to record,
# ctrl+h to halt ...) in its graphics window.
start_traffic() {
    "$1" 2>"$out/traffic.err" &
    pid=$!
    started+=("$pid")
    graphics=$(window_id "KANVO Graphics")
    xdotool windowfocus --sync "$graphics"
    xdotool key "$2"
}

# start_probe PROBE NAME: starts the probe program with its lines in
# $out/NAME.log (set as log) and its errors in $out/NAME.err, sets pid, and
# waits until it is ready.
start_probe() {
    log="$out/$2.log"
    : >"$log"
    "$1" >"$log" 2>"$out/$2.err" &
    pid=$!
    started+=("$pid")
    wait_line "$log" '^ready$'
}

# eventually SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; false if it never does within SECONDS. For states that show only
# in a screenshot or a file, where there is no line to wait for.
eventually() {
    local tries=$(($1 * 10)) i
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# window_id TITLE: waits for the window titled exactly TITLE and prints its id.
window_id() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$") || fail "no window titled \"$1\" appeared"
    head -n 1 <<<"$id"
}

# expect_geometry ID X Y WIDTH HEIGHT
expect_geometry() {
    local geometry
    geometry=$(xdotool getwindowgeometry "$1")
    grep -q "Position: $2,$3 " <<<"$geometry" || fail "window $1 is not at $2,$3: $geometry"
    grep -q "Geometry: $4x$5\$" <<<"$geometry" || fail "window $1 is not $4x$5: $geometry"
}

# close_window ID: the close box, as a window manager would press it.
close_window() {
    /usr/bin/python3 "$here/x-close-window.py" "$1"
}

# root_id: the root window, to take the keyboard focus away from the program.
root_id() {
    xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p'
}

# wait_exit PID [SECONDS]: waits for the program to end and sets status to
# its exit status (143 if it had to be killed after SECONDS). Not to be run
# in a subshell: only this shell can wait for its own children.
wait_exit() {
    local pid=$1 limit=${2:-20}
    # The watchdog takes its sleep down with it and holds no output open, so
    # nothing outlives the test to keep its runner waiting.
    (
        trap - EXIT
        sleep "$limit" &
        sleeper=$!
        trap 'kill $sleeper; exit 0' TERM
        wait $sleeper
        kill "$pid"
    ) >/dev/null 2>&1 &
    local watchdog=$!
    status=0
    wait "$pid" || status=$?
    kill "$watchdog" 2>/dev/null || true
    wait "$watchdog" 2>/dev/null || true
}

# load_layout PROGRAM: where the graphics window's menu is, from the layout
# program (tests/host/desktop/programs/menu_layout.cpp), which needs the display:
# menu_bar, menu_title_x, menu_top, menu_row, menu_row_h and run_NAME, the
# row of each Run menu command.
load_layout() {
    local layout
    layout=$("$1") || fail "the layout program $1 failed"
    eval "$layout"
}

# menu_row_y ROW: the middle of row ROW of the open menu, in window pixels.
menu_row_y() { echo $((menu_top + $1 * menu_row + menu_row_h / 2)); }

# click_at X Y: one click of the left button at screen (X, Y). (mousemove
# --sync to where the pointer already is waits for a motion that never comes.)
click_at() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    if [ "$X" != "$1" ] || [ "$Y" != "$2" ]; then xdotool mousemove --sync "$1" "$2"; fi
    xdotool click 1
}

# click_menu_title: opens the graphics window's Run menu.
click_menu_title() { click_at "$menu_title_x" $((menu_bar / 2)); }

# click_menu_row ROW: chooses row ROW of the open menu.
click_menu_row() { click_at "$menu_title_x" "$(menu_row_y "$1")"; }

# menu_window: the id of the open pulldown menu: the viewable unnamed window
# just under the menu bar, which the toolkit puts there itself. False while
# no menu is open.
menu_window() {
    local id
    for id in $(xwininfo -root -children |
        awk -v bar="$menu_bar" '$2 == "(has" && $NF ~ ("^[+][0-9]+[+]" bar "$") {print $1}'); do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
    done
    return 1
}

# open_run_menu: opens the Run menu and waits until it is up.
open_run_menu() {
    click_menu_title
    eventually 5 menu_window >/dev/null || fail "the Run menu did not open"
}
