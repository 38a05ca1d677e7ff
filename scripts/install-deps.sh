#!/usr/bin/env bash
# install-deps.sh [LIST]: installs the Debian 12 packages that building,
# running and testing KANVO need, if any are missing; with LIST, the packages
# named in that file instead (one a line, # starts a comment), as the web
# build's scripts/web-packages.list. apt-get update runs at most once.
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
  bubblewrap python3-pil parallel                 # kanvo-grade: its sandbox, picture diffs; parallel for its batch test
)

if [ $# -ge 1 ]; then
  packages=()
  while read -r p _; do
    p=${p%%#*}
    if [ -n "$p" ]; then packages+=("$p"); fi
  done <"$1"
fi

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
# apt's own output goes to a log, shown only when it fails.
log=$(mktemp "${TMPDIR:-/tmp}/kanvo-apt.XXXXXX")
echo "Installing missing packages (apt-get, log in $log): ${missing[*]}"
if ! { $sudo apt-get update &&
       DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "install-deps: apt-get failed; the whole log is $log" >&2
  exit 1
fi
rm -f "$log"
