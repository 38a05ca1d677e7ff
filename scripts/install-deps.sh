#!/usr/bin/env bash
# install-deps.sh: installs the Debian 12 packages that building, running and
# testing KANVO need, if any are missing. apt-get update runs at most once.
set -euo pipefail

# One group per line. Recommended packages are not installed, so every
# package that is needed is named here, not only the ones that pull it in.
packages=(
  build-essential cmake pkg-config                # compilers and the build
  clang libclang-rt-14-dev                        # the fuzz targets (libFuzzer)
  googletest libgtest-dev libgmock-dev            # the test suites
  libbenchmark-dev libcairo2-dev                  # the benchmarks (cairo for the side-by-side frame)
  libfltk1.3-dev libx11-dev libxext-dev       # the desktop back-end
  libfreetype-dev libfontconfig-dev fonts-dejavu-core   # fonts
  libpng-dev libgif-dev                           # PNG and GIF captures
  xvfb xauth xdotool x11-utils python3-xlib time  # real-window tests under Xvfb (time: CPU of a run)
  imagemagick                                     # screenshots and image comparison
  openbox                                         # the window-manager tests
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
