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

source "$(dirname "$0")/debian-source.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

package=$(freetype_source_package)
echo "Fetching FreeType ${package#*=} source through apt"
fetch_debian_source "$work" "$package"
unpack_freetype "$work" "$work/tree"

emcmake cmake -S "$work/tree" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$prefix" "${FREETYPE_OPTIONS[@]}" >/dev/null
cmake --build "$work/build" -j "$(nproc)" >/dev/null
cmake --install "$work/build" >/dev/null
echo "FreeType for WebAssembly in $prefix"
