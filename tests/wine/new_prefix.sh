#!/usr/bin/env bash
# new_prefix.sh PREFIX: makes a fresh 64-bit Wine prefix in PREFIX for one
# test run (make check-windows) and leaves its wineserver running, so each
# test program starts in well under a second. Stop it afterwards with
# stop_wineserver.sh PREFIX.
#
# The wineserver gets no pipe of the caller's: Wine's helper processes keep
# inherited descriptors open, and a pipe held open would keep a test
# runner waiting for its end.
set -euo pipefail
prefix=$(realpath -m "$1")
source "$(dirname "$0")/wine.sh"
export WINEPREFIX=$prefix
"$wineserver" -k >/dev/null 2>&1 </dev/null || true
rm -rf "$prefix"
mkdir -p "$prefix"
log="$prefix.log"
if ! "${wine[@]}" wineboot --init >"$log" 2>&1 </dev/null; then
  cat "$log" >&2
  echo "new_prefix: wineboot failed" >&2
  exit 1
fi
"$wineserver" -w >/dev/null 2>&1 </dev/null
"$wineserver" -p >/dev/null 2>&1 </dev/null
rm -f "$log"
