#!/usr/bin/env bash
# wine_window.sh WINDOWS_TESTS_BUILD NATIVE_BUILD [TICKS]: the Win32
# back-end's figures, traffic.exe under 64-bit Wine in a fresh Xvfb, beside
# the Linux desktop's traffic in the same server:
#   - first frame: from the start of traffic.exe (its wineserver already
#     running, one run before to warm it) to the town on the window, read
#     from screenshots (so within about one screenshot's time, ~50 ms);
#   - CPU while animating: the program, the prefix's wineserver (above what
#     it uses with none of our programs running) and the X server, over
#     ROUNDS rounds of SECONDS seconds, the two programs taking turns (CPU
#     from /proc/PID/schedstat);
#   - wake-ups while halted (Ctrl+H): context switches of every thread of
#     the program over SECONDS seconds;
#   - the tick period: the median over TICKS ticks (300 unless given) of
#     bench/desktop/tick_period.cpp, built for Windows as wine_tick_period.
# WINDOWS_TESTS_BUILD is the Windows tests build (make check-windows), with
# traffic.exe and wine_tick_period.exe; NATIVE_BUILD has the desktop's
# traffic. The script makes a Wine prefix of its own in
# WINDOWS_TESTS_BUILD/bench-wine-prefix the first time, and stops only that
# prefix's wineserver when it ends.
set -euo pipefail
windows=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
ticks=${3:-300}
seconds=${SECONDS_PER_ROUND:-10}
rounds=${ROUNDS:-3}
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$0")/../tests/wine/wine.sh"
export WINEPREFIX=$windows/bench-wine-prefix
[ -f "$WINEPREFIX/system.reg" ] || bash "$here/../tests/wine/new_prefix.sh" "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1 </dev/null || true   # already running after new_prefix.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/kanvo-wine-bench.XXXXXX")
mkfifo "$work/ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/ready" </dev/null >"$work/xvfb.log" 2>&1 &
server=$!
cleanup() {
    for p in $(jobs -p); do kill "$p" 2>/dev/null || true; done
    "$wineserver" -k >/dev/null 2>&1 </dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
read -r -t 30 number <"$work/ready" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
cd "$work"

# The prefix's wineserver: its working folder is named for the prefix's
# device and inode.
served=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
wine_server=""
for p in $(pgrep -x wineserver64 || true; pgrep -x wineserver || true); do
    [[ "$(readlink "/proc/$p/cwd" 2>/dev/null)" == */"$served" ]] && wine_server=$p
done
[ -n "$wine_server" ] || { echo "no wineserver for $WINEPREFIX" >&2; exit 1; }

cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# window: the graphics window's id, once it is shown.
window() { timeout 30 xdotool search --sync --onlyvisible --name '^KANVO Graphics$' | head -n 1; }
# quit ID PID: Ctrl+Q, and the program's end.
quit() {
    xdotool windowfocus --sync "$1" key ctrl+q
    wait "$2" 2>/dev/null || true
}
start_windows() {
    "${wine[@]}" "$windows/traffic.exe" >/dev/null 2>&1 </dev/null &
    started=$!
}
start_linux() {
    KANVO_PLATFORM=desktop "$native/traffic" >/dev/null 2>&1 </dev/null &
    started=$!
}

# The town's first frame, as the headless run draws it.
echo "wait 50" >first.session
KANVO_PLATFORM=headless KANVO_SESSION=first.session KANVO_CAPTURE="$work/first.png" "$native/traffic" >/dev/null 2>&1
first=$(identify -format '%#' first.png)
client_digest() {
    import -window "$1" -gravity south -crop 601x515+0+0 +repage shot.png 2>/dev/null && identify -format '%#' shot.png
}

# First frame, five runs after one that warms the server and the file cache.
start_windows
quit "$(window)" "$started"
times=()
for _ in 1 2 3 4 5; do
    t0=$(now_ms)
    start_windows
    id=""
    until [ -n "$id" ]; do id=$(xdotool search --onlyvisible --name '^KANVO Graphics$' 2>/dev/null | head -n 1 || true); done
    shown=$(now_ms)
    until [ "$(client_digest "$id")" = "$first" ]; do :; done
    drawn=$(now_ms)
    times+=("$((drawn - t0))")
    echo "first frame: window shown after $((shown - t0)) ms, the town on it after $((drawn - t0)) ms"
    quit "$id" "$started"
done
printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1} END {printf "first frame: median %d ms of %d runs (target 1000 ms)\n", t[int((NR + 1) / 2)], NR}'

# The wineserver serves the prefix's own programs (its desktop, its
# services) too: its CPU over $seconds with no program of ours is taken off.
w0=$(cpu_ns "$wine_server")
sleep "$seconds"
idle=$(($(cpu_ns "$wine_server") - w0))
awk -v w="$idle" -v s="$seconds" 'BEGIN { printf "wineserver with none of our programs: %.2f%%\n", w / (1e7 * s) }'

# measure PID LABEL [WINESERVER]: CPU of PID, of the wineserver (less its
# idle share) and of the X server over $seconds, as shares of one CPU.
measure() {
    local c0 s0 w0=0 c1 s1 w1=0
    c0=$(cpu_ns "$1") s0=$(cpu_ns "$server")
    [ -z "${3:-}" ] || w0=$(cpu_ns "$3")
    sleep "$seconds"
    c1=$(cpu_ns "$1") s1=$(cpu_ns "$server")
    [ -z "${3:-}" ] || w1=$(cpu_ns "$3")
    local served=0
    [ -z "${3:-}" ] || served=$((w1 - w0 - idle))
    awk -v c=$((c1 - c0)) -v w="$served" -v x=$((s1 - s0)) -v s="$seconds" -v l="$2" \
        'BEGIN { printf "%-24s program %5.2f%%  wineserver above idle %5.2f%%  X server %5.2f%%  together %5.2f%%\n",
                 l, c / (1e7 * s), w / (1e7 * s), x / (1e7 * s), (c + w + x) / (1e7 * s) }' | tee -a cpu.txt
}
for _ in $(seq "$rounds"); do
    start_linux
    id=$(window)
    measure "$started" "Linux desktop, running"
    quit "$id" "$started"
    start_windows
    id=$(window)
    measure "$started" "Wine, running" "$wine_server"
    quit "$id" "$started"
done
awk '/^Linux/ {l += $NF} /^Wine/ {w += $NF} END {printf "CPU while running, together: Wine %.2f%%, Linux %.2f%%: %.2f times (target at most 2)\n", w / NR * 2, l / NR * 2, w / l}' \
    <(tr -d '%' <cpu.txt)

# Wake-ups while halted.
start_windows
id=$(window)
xdotool windowfocus --sync "$id" key ctrl+h
sleep 1   # the tick armed before the halt has come
before=$(switches "$started") served_before=$(cpu_ns "$wine_server")
sleep "$seconds"
after=$(switches "$started") served_after=$(cpu_ns "$wine_server")
echo "halted: $((after - before)) context switches of traffic.exe's threads in $seconds s (target 0), wineserver CPU $(((served_after - served_before) / 1000)) us"
quit "$id" "$started"

# The tick period.
TICKS=$ticks "${wine[@]}" "$windows/wine_tick_period.exe" >period.txt 2>&1 </dev/null || true
echo "tick period under Wine: $(tr -d '\r' <period.txt)"
