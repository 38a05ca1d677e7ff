#!/usr/bin/env bash
# build-freetype-web.sh PREFIX: builds FreeType for WebAssembly from Debian's
# source of the version installed natively (so glyphs match the native
# build) and installs it into PREFIX. Does nothing when PREFIX already holds
# the library.
#
# The source comes through apt-get source (scripts/debian-source.sh), checked
# against the signed Sources index. Only then is it unpacked.
set -euo pipefail

prefix=$(realpath -m "$1")
[ -f "$prefix/lib/libfreetype.a" ] && exit 0

version=$(dpkg-query -W -f='${Version}' libfreetype-dev)   # e.g. 2.12.1+dfsg-5+deb12u4
upstream=${version%-*}
source "$(dirname "$0")/debian-source.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Fetching FreeType $version source through apt"
fetch_debian_source "$work" "freetype=$version"

cd "$work/src"
mkdir tree
tar -xJf "freetype_${upstream}.orig.tar.xz" -C tree --strip-components=1
tar -xJf "freetype_${version}.debian.tar.xz" -C tree
# Debian's patches to the library itself; those for the demos and the
# documentation (their own tarballs, not unpacked) are left out.
grep -v '^\s*#' tree/debian/patches/series | while read -r patch _; do
  [ -n "$patch" ] || continue
  grep -q '^+++ b/ft2d\(emos\|ocs\)/' "tree/debian/patches/$patch" && continue
  patch -s -d tree -p1 < "tree/debian/patches/$patch"
done

# Only TrueType outlines are read; no compressed or colour fonts.
emcmake cmake -S tree -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
cmake --install build >/dev/null
echo "FreeType for WebAssembly in $prefix"
