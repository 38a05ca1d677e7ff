#!/usr/bin/env bash
# under-xvfb.sh [--openbox] SCRIPT ARGS...: runs one real-window test script
# of the Win32 back-end under a fresh Xvfb server (1280 by 1024, 24-bit
# colour), with no window manager or, with --openbox, under openbox.
#
# The server picks its own free display number and reports it
# (-displayfd), so runs on one machine never share a server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
manager=""
if [ "$1" = --openbox ]; then
    manager=openbox
    shift
fi
script=$1
shift
folder=$(mktemp -d "${TMPDIR:-/tmp}/kanvo-wine-xvfb.XXXXXX")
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
    command -v openbox >/dev/null || { echo "under-xvfb: openbox is not installed (scripts/windows-packages.list)" >&2; exit 1; }
    openbox </dev/null >"$folder/openbox.log" 2>&1 &
    manager_pid=$!
    # The window manager owns the screen's WM_S0 selection once it runs.
    owned=0
    for _ in $(seq 100); do
        if /usr/bin/python3 -c "from Xlib import display
d = display.Display()
raise SystemExit(d.get_selection_owner(d.intern_atom('WM_S0')) == 0)" 2>/dev/null; then
            owned=1
            break
        fi
        sleep 0.1
    done
    [ "$owned" = 1 ] || { echo "under-xvfb: openbox did not start: $(cat "$folder/openbox.log")" >&2; exit 1; }
fi
status=0
bash "$here/$script" "$@" || status=$?
exit "$status"
