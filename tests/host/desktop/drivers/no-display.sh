#!/usr/bin/env bash
# no-display.sh PROGRAM: without a usable X display the desktop
# back-end says how to run headless, in one line, and exits with status 1.
set -euo pipefail
program=$1
check() {
    local what=$1 status=0 err
    shift
    err=$(env "$@" KANVO_PLATFORM=desktop "$program" 2>&1 >/dev/null) || status=$?
    [ "$status" = 1 ] || { echo "FAIL: $what: status $status, not 1" >&2; exit 1; }
    [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || { echo "FAIL: $what: not one line: $err" >&2; exit 1; }
    grep -q 'KANVO_PLATFORM=headless' <<<"$err" || { echo "FAIL: $what: $err" >&2; exit 1; }
    echo "$what: $err"
}
check "no server" DISPLAY=:97531
check "DISPLAY unset" -u DISPLAY
