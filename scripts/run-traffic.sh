#!/usr/bin/env bash
# run-traffic.sh BUILD: the main job. With a display it opens the animation's
# windows; without one it renders the whole run headless.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/$build/traffic"
if [ -n "${DISPLAY:-}" ] && [ "${KANVO_PLATFORM:-desktop}" = desktop ]; then
  exec "$exe"
fi
export KANVO_PLATFORM=headless
export KANVO_SESSION="$root/sessions/town.session"
KANVO_CAPTURE="$root/traffic.gif" "$exe"
KANVO_CAPTURE="$root/traffic.png" "$exe"
echo "Rendered the whole run headless:"
echo "  animation:   $root/traffic.gif"
echo "  last frame:  $root/traffic.png"
