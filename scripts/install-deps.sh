#!/usr/bin/env bash
# install-deps.sh: installs the Debian 12 packages that building, running and
# testing KANVO need, if any are missing. apt-get update runs at most once.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libfltk1.3-dev libxext-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libgif-dev
  xvfb xauth xdotool imagemagick x11-utils python3-xlib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing missing packages: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
