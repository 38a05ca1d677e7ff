#!/usr/bin/env bash
# under-xvfb.sh SCRIPT ARGS...: runs one real-window test script under a
# fresh Xvfb server (1280 by 1024, 24-bit colour, no window manager).
#
# The server picks its own free display number and reports it (-displayfd),
# so two test runs on one machine (two checkouts, two CI jobs) never start
# servers on the same number: a number picked from the lock files in /tmp
# can be taken by another run between the look and the start, and the test
# then talks to that run's server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$1
shift
folder=$(mktemp -d "${TMPDIR:-/tmp}/kanvo-xvfb.XXXXXX")
mkfifo "$folder/ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/ready" </dev/null >"$folder/xvfb.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT
if ! read -r -t 30 number <"$folder/ready"; then
    echo "under-xvfb: Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
    exit 1
fi
status=0
DISPLAY=":$number" bash "$here/$script" "$@" || status=$?
exit "$status"
