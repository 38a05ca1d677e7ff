#!/usr/bin/env bash
# build-freetype-web.sh PREFIX: builds FreeType for WebAssembly from Debian's
# source of the version installed natively (so glyphs match the native
# build) and installs it into PREFIX. Does nothing when PREFIX already holds
# the library.
#
# The source comes through apt-get source from a deb-src copy of this
# machine's Debian sources, kept in a folder of its own (the system's apt
# configuration is not touched): apt checks the files against the signed
# Sources index, as it checks every package. Only then are they unpacked.
set -euo pipefail

prefix=$(realpath -m "$1")
[ -f "$prefix/lib/libfreetype.a" ] && exit 0

version=$(dpkg-query -W -f='${Version}' libfreetype-dev)   # e.g. 2.12.1+dfsg-5+deb12u4
upstream=${version%-*}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/src"
# apt downloads as its own user when run as root; let it write here.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
  chmod 755 "$work"
  chown _apt "$work/lists/partial" "$work/cache/archives/partial" "$work/src"
fi

# deb822 sources become deb-src ones; one-line "deb" lines become "deb-src".
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" > "$work/parts/$(basename "$file")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$work/parts/one-line.list"
fi
apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/parts"
             -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Get::List-Cleanup=0)

echo "Fetching FreeType $version source through apt"
apt-get "${apt_private[@]}" -qq update
(cd "$work/src" && apt-get "${apt_private[@]}" -qq source --download-only "freetype=$version")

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
