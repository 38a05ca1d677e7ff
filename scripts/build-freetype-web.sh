#!/usr/bin/env bash
# build-freetype-web.sh PREFIX: builds FreeType for WebAssembly from Debian's
# source of the version installed natively (so glyphs match the native
# build) and installs it into PREFIX. Sources come from deb.debian.org over
# https; each tarball is checked against the SHA-256 of the package's .dsc
# before it is unpacked. Does nothing when PREFIX already holds the library.
set -euo pipefail

prefix=$(realpath -m "$1")
[ -f "$prefix/lib/libfreetype.a" ] && exit 0

version=$(dpkg-query -W -f='${Version}' libfreetype-dev)   # e.g. 2.12.1+dfsg-5+deb12u4
upstream=${version%-*}
pool=https://deb.debian.org/debian/pool/main/f/freetype
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "Fetching FreeType $version source from deb.debian.org"
curl -sSf -o freetype.dsc "$pool/freetype_${version}.dsc"
fetch_checked() {
  local name=$1 sum
  sum=$(awk -v n="$name" '/^Checksums-Sha256:/{s=1;next} /^[^ ]/{s=0} s && $3==n {print $1}' freetype.dsc)
  [ -n "$sum" ] || { echo "no checksum for $name in the .dsc" >&2; exit 1; }
  curl -sSf -o "$name" "$pool/$name"
  echo "$sum  $name" | sha256sum --quiet -c -
}
fetch_checked "freetype_${upstream}.orig.tar.xz"
fetch_checked "freetype_${version}.debian.tar.xz"

mkdir src
tar -xJf "freetype_${upstream}.orig.tar.xz" -C src --strip-components=1
tar -xJf "freetype_${version}.debian.tar.xz" -C src
# Debian's patches to the library itself; those for the demos and the
# documentation (their own tarballs, not fetched) are left out.
grep -v '^\s*#' src/debian/patches/series | while read -r patch _; do
  [ -n "$patch" ] || continue
  grep -q '^+++ b/ft2d\(emos\|ocs\)/' "src/debian/patches/$patch" && continue
  patch -s -d src -p1 < "src/debian/patches/$patch"
done

# Only TrueType outlines are read; no compressed or colour fonts.
emcmake cmake -S src -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
cmake --install build >/dev/null
echo "FreeType for WebAssembly in $prefix"
