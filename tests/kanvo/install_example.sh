#!/usr/bin/env bash
# install_example.sh BUILD_DIR SOURCE_DIR: installs the package into a
# temporary prefix, builds examples/ against it with CMake and with
# pkg-config, and runs both programs headless through a short session.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

headers=$(cd "$prefix/include" && find . -type f | sort)
if [ "$headers" != "./kanvo/display.h" ]; then
  echo "installed headers are not just kanvo/display.h:" $headers >&2
  exit 1
fi
pcdir=$(dirname "$(find "$prefix" -name kanvo.pc)")
test -f "$pcdir/../libkanvo.a"

cmake -S "$source/examples" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=Release >"$work/configure.log"
cmake --build "$work/cmake-build" >"$work/build.log"

mkdir -p "$work/make-build"
PKG_CONFIG_PATH="$pcdir" make -s -C "$source/examples" OUT="$work/make-build"

for program in "$work/cmake-build/bounce" "$work/make-build/bounce"; do
  rm -f "$work/last.png"
  KANVO_PLATFORM=headless KANVO_SESSION="$source/examples/session.txt" \
    KANVO_CAPTURE="$work/last.png" "$program"
  test -s "$work/last.png"
done
echo "installed, built with CMake and pkg-config, and ran headless"
