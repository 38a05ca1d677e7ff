# lib.sh: helpers for the real-window tests of the Win32 back-end, Windows
# programs under 64-bit Wine in an Xvfb of their own
# (tests/xvfb/under-xvfb.sh), driven with xdotool (sourced by the scripts beside it). Every script takes the Wine
# prefix of the test run (made by tests/wine/new_prefix.sh, its wineserver
# kept running) and a folder of its own, and works in that folder, where the
# programs' output, KANVO.SCR and the screenshots go.
#
# Wine's helper processes keep inherited descriptors open, so a program's
# output goes to files, never into a pipe anyone waits on.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../wine.sh"

# The graphics window's client area; the menu bar lies above it inside the
# X window Wine makes, whose frame (if any) the window manager draws outside.
CLIENT_WIDTH=601
CLIENT_HEIGHT=515

# Programs a script starts: ended if the script stops early.
started=()
trap 'for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# use_prefix PREFIX OUT: the run's Wine prefix and this script's folder
# (emptied), which becomes the working folder.
use_prefix() {
    [ -f "$1/system.reg" ] || fail "no Wine prefix in $1; make it with tests/wine/new_prefix.sh $1"
    export WINEPREFIX
    WINEPREFIX=$(realpath "$1")
    out=$2
    rm -rf "$out"
    mkdir -p "$out"
    cd "$out"
}

# eventually SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; false if it never does within SECONDS.
eventually() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# start_program NAME EXE: runs the Windows program EXE in this folder, its
# output in NAME.out and NAME.err, its exit status written to NAME.status
# when it ends; sets pid to the Windows process.
start_program() {
    local name=$1 exe=$2
    rm -f "$name.pid" "$name.status"
    ( trap - EXIT
      "${wine[@]}" "$exe" >"$name.out" 2>"$name.err" </dev/null &
      echo $! >"$name.pid"
      ended=0
      wait $! || ended=$?
      echo "$ended" >"$name.status" ) </dev/null >/dev/null 2>&1 &
    started+=("$!")
    eventually 10 test -s "$name.pid" || fail "$exe did not start"
    pid=$(cat "$name.pid")
    started+=("$pid")
}

# wait_status NAME [SECONDS]: waits for program NAME to end and sets status.
wait_status() {
    eventually "${2:-30}" test -s "$1.status" || fail "$1 did not end within ${2:-30} s"
    status=$(cat "$1.status")
}

# wait_line FILE REGEX [FIRST]: waits until a line of FILE, from line FIRST
# on (1 by default), matches REGEX.
has_line() { tail -n +"$3" "$1" 2>/dev/null | grep -Eq -- "$2"; }
wait_line() {
    eventually 30 has_line "$1" "$2" "${3:-1}" || fail "no line matching /$2/ in $1 within 30 s: $(tail -n 5 "$1" 2>/dev/null)"
}

# next_line FILE: the number of the next line FILE will get.
next_line() { echo $(($(wc -l <"$1" 2>/dev/null || echo 0) + 1)); }

# window_id TITLE: waits for the window titled exactly TITLE and prints its id.
window_id() {
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$") || fail "no window titled \"$1\" appeared within 30 s"
    head -n 1 <<<"$id"
}

# close_window ID: the close box, as a window manager presses it.
close_window() { /usr/bin/python3 "$here/../../host/desktop/drivers/x-close-window.py" "$1"; }

# focus ID: gives window ID the keyboard.
focus() { xdotool windowfocus --sync "$1"; }

# find_client: sets client_x, client_y (screen pixels of the client area's
# top-left corner) from the graphics window $graphics, whose X window holds
# the menu bar above the client area.
find_client() {
    local info width height
    info=$(xwininfo -id "$graphics")
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    [ "$width" = "$CLIENT_WIDTH" ] && [ "$height" -gt "$CLIENT_HEIGHT" ] ||
        fail "the graphics window is ${width}x$height, not $CLIENT_WIDTH wide above a $CLIENT_HEIGHT-row client area"
    client_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    client_y=$(($(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info") + height - CLIENT_HEIGHT))
}

# start_traffic EXE: traffic.exe with its console lines in console.txt; sets
# pid, graphics (its window) and the client area's place, and gives it the
# keyboard.
start_traffic() {
    : >console.txt
    KANVO_CONSOLE="$out/console.txt" start_program traffic "$1"
    graphics=$(window_id "KANVO Graphics")
    find_client
    focus "$graphics"
}

# shot NAME: the client area as NAME.png.
shot() {
    import -window "$graphics" -gravity south -crop "${CLIENT_WIDTH}x$CLIENT_HEIGHT+0+0" +repage "$1.png"
}
# signature NAME: the digest of NAME.png's pixels.
signature() { identify -format '%#' "$1.png"; }

# headless_frames NATIVE_TRAFFIC COUNT: the native traffic, headless,
# captures frames 0 to COUNT - 1 (each halfway between two ticks); frames.txt
# gets one line "DIGEST N" for each.
headless_frames() {
    local i
    { echo "wait 50"; for ((i = 0; i < $2; i++)); do echo "capture $out/frame-$i.png"; echo "wait 100"; done; } >frames.session
    KANVO_PLATFORM=headless KANVO_SESSION=frames.session "$1" >/dev/null 2>headless.err ||
        fail "the headless traffic failed: $(cat headless.err)"
    identify -format '%# %t\n' frame-*.png | sed 's/ frame-/ /' >frames.txt
}

# frame_of NAME: the number of the headless frame NAME.png equals, or nothing.
frame_of() { awk -v digest="$(signature "$1")" '$1 == digest {print $2; exit}' frames.txt; }

# settle NAME: waits until the picture stands still for half a second (five
# tick periods) and leaves it as NAME.png.
settle() {
    local last="" now
    for _ in $(seq 60); do
        shot "$1"
        now=$(signature "$1")
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.5
    done
    fail "the picture did not stand still within 30 s"
}

# expect_frame NAME N [WHAT]: waits for the picture to settle as NAME.png and
# checks it is headless frame N.
expect_frame() {
    settle "$1"
    local found
    found=$(frame_of "$1")
    [ "$found" = "$2" ] || fail "${3:-the picture} is ${found:+headless frame $found}${found:-no headless frame}, not frame $2 ($out/$1.png)"
}

# halted_frame NAME: waits for the picture to settle and prints the number of
# the headless frame it is.
halted_frame() {
    local found
    settle "$1"
    found=$(frame_of "$1")
    [ -n "$found" ] || fail "the halted picture $out/$1.png is none of the headless frames"
    echo "$found"
}

# moves_from NAME: a fresh shot differs from NAME.png.
moves_from() { shot now && [ "$(signature now)" != "$(signature "$1")" ]; }

# click_client X Y: a left click at pixel (X, Y) of the client area.
click_client() { xdotool mousemove --sync $((client_x + $1)) $((client_y + $2)) click 1; }

# menu_open: the id of the open Run menu, an unnamed window of the program's
# that is shown; false while no menu is open.
menu_open() {
    local id info
    for id in $(xwininfo -root -children | awk '/\(has no name\): \("traffic.exe"/ {print $1}'); do
        info=$(xwininfo -id "$id")
        grep -q 'Map State: IsViewable' <<<"$info" && [ "$(sed -n 's/^ *Width: *//p' <<<"$info")" -gt 1 ] &&
            { echo "$id"; return 0; }
    done
    return 1
}
menu_closed() { ! menu_open >/dev/null; }

# load_layout EXE: where the Run menu's title and rows are (menu_layout_windows.cpp).
load_layout() {
    start_program layout "$1"
    wait_status layout
    [ "$status" = 0 ] && grep -q '^run_quit=' layout.out || fail "the layout program failed: $(cat layout.err)"
    source <(tr -d '\r' <layout.out)   # a Windows program's lines end in CR LF
}
