#!/usr/bin/env bash
# stop_wineserver.sh PREFIX: ends the wineserver that new_prefix.sh left
# running for PREFIX, and every Windows process still in it.
set -u
WINEPREFIX=$(realpath -m "$1") /usr/lib/wine/wineserver64 -k >/dev/null 2>&1 </dev/null
exit 0
