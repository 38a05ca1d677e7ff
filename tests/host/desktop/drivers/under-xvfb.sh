#!/usr/bin/env bash
# under-xvfb.sh SCRIPT ARGS...: runs one real-window test script under a
# fresh Xvfb server (1280 by 1024, 24-bit colour, no window manager).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$1
shift
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/$script" "$@"
