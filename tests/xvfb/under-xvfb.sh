#!/usr/bin/env bash
# under-xvfb.sh [--openbox] SCRIPT ARGS...: runs the real-window test script
# SCRIPT (a path) under a fresh Xvfb server (1280 by 1024, 24-bit colour),
# with no window manager or, with --openbox, under openbox. Serves the
# desktop back-end's tests and the Win32 back-end's under Wine.
#
# The server picks its own free display number and reports it (-displayfd),
# so two test runs on one machine (two checkouts, two CI jobs) never start
# servers on the same number: a number picked from the lock files in /tmp
# can be taken by another run between the look and the start, and the test
# then talks to that run's server.
#
# openbox counts as started once it manages a window mapped after it
# started (wm-manages.py): owning the WM_S0 selection is not enough, since a
# window mapped while it is still starting can stay unmapped for good.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
manager=""
if [ "${1:-}" = --openbox ]; then
    manager=openbox
    shift
fi
script=$1
shift
folder=$(mktemp -d "${TMPDIR:-/tmp}/kanvo-xvfb.XXXXXX")
mkfifo "$folder/ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/ready" </dev/null >"$folder/xvfb.log" 2>&1 &
server=$!
manager_pid=""
trap '[ -z "$manager_pid" ] || kill "$manager_pid" 2>/dev/null; kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT
if ! read -r -t 30 number <"$folder/ready"; then
    echo "under-xvfb: Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$number"
if [ -n "$manager" ]; then
    command -v openbox >/dev/null || { echo "under-xvfb: openbox is not installed" >&2; exit 1; }
    openbox </dev/null >"$folder/openbox.log" 2>&1 &
    manager_pid=$!
    managing=0
    for _ in $(seq 100); do
        if /usr/bin/python3 "$here/wm-manages.py" 2>/dev/null; then
            managing=1
            break
        fi
        sleep 0.1
    done
    [ "$managing" = 1 ] || { echo "under-xvfb: openbox did not start managing windows: $(cat "$folder/openbox.log")" >&2; exit 1; }
fi
status=0
bash "$script" "$@" || status=$?
exit "$status"
