#!/usr/bin/env bash
# run-traffic.sh BUILD: the main job. With a display it opens the animation's
# windows; without one it renders the run headless: the whole run as a GIF
# and the frame 4 s into it, with vehicles on the roads, as a PNG.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/$build/traffic"
if [ -n "${DISPLAY:-}" ] && [ "${KANVO_PLATFORM:-desktop}" = desktop ]; then
  exec "$exe"
fi
export KANVO_PLATFORM=headless
KANVO_SESSION="$root/sessions/town.session" KANVO_CAPTURE="$root/traffic.gif" "$exe"
KANVO_SESSION="$root/sessions/frame-4s.session" KANVO_CAPTURE="$root/traffic.png" "$exe"
echo "Rendered the traffic animation headless:"
echo "  the whole run:   $root/traffic.gif"
echo "  the 4 s frame:   $root/traffic.png"
