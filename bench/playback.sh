#!/usr/bin/env bash
# playback.sh [BUILD]: headless playback speed of the traffic program, in
# frames per second, for a script of 100,000 ticks played back with Ctrl+P:
# once with no capture and once with GIF capture.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/$build/traffic"
ticks=100000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'KANVO_PERIODIC(%d);\n' "$ticks" > "$work/KANVO.SCR"
printf 'key ctrl+p\n' > "$work/play.session"

# measure LABEL [CAPTURE]: runs the playback and prints the frame rate.
measure() {
    local label=$1 capture=${2:-}
    local start end
    start=$(date +%s.%N)
    (cd "$work" && KANVO_PLATFORM=headless KANVO_SESSION="$work/play.session" \
        KANVO_CONSOLE="$work/console.txt" KANVO_CAPTURE="$capture" "$exe")
    end=$(date +%s.%N)
    # The reader reports the end of the script once every tick has been played.
    if ! grep -q "EOF encountered in script file KANVO.SCR" "$work/console.txt"; then
        echo "$label: the playback did not reach the end of the script" >&2
        exit 1
    fi
    awk -v label="$label" -v n="$ticks" -v s="$start" -v e="$end" \
        'BEGIN { printf "%-16s %d frames in %.2f s: %.0f frames per second\n", label, n, e - s, n / (e - s) }'
}

measure "no capture"
measure "GIF capture" "$work/playback.gif"
