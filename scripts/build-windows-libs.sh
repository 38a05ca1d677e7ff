#!/usr/bin/env bash
# build-windows-libs.sh PREFIX: builds zlib, libpng, giflib (for the headless
# back-end's captures) and FreeType (the glyphs) for 64-bit Windows with
# MinGW-w64 from Debian's source, and installs the static libraries and their
# headers into PREFIX. FreeType is the version installed natively, patched as
# Debian patches it, so glyphs match the native build. Does nothing when
# PREFIX already holds all four.
set -euo pipefail

scripts=$(cd "$(dirname "$0")" && pwd)
source "$scripts/debian-source.sh"
source "$scripts/capture-libs.sh"
prefix=$(realpath -m "$1")
have_capture_libs "$prefix" && [ -f "$prefix/lib/libfreetype.a" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
triplet=x86_64-w64-mingw32

package=$(freetype_source_package)
echo "Fetching zlib, libpng, giflib and FreeType ${package#*=} source through apt"
fetch_debian_source "$work" "${CAPTURE_LIBS_SOURCES[@]}" "$package"
build_capture_libs "$work" "$prefix" "$triplet-gcc-posix" "$triplet-ar"

unpack_freetype "$work" "$work/freetype"
# Its build's own output (warnings about its code among it) goes to a log,
# shown only when it fails.
if ! { cmake -S "$work/freetype" -B "$work/freetype-build" -DCMAKE_INSTALL_PREFIX="$prefix" "${FREETYPE_OPTIONS[@]}" \
         -DCMAKE_TOOLCHAIN_FILE="$scripts/../cmake/toolchain-mingw64.cmake" -DBUILD_SHARED_LIBS=OFF &&
       cmake --build "$work/freetype-build" -j "$(nproc)" &&
       cmake --install "$work/freetype-build"; } >"$work/freetype.log" 2>&1; then
  tail -n 30 "$work/freetype.log" >&2
  echo "build-windows-libs: FreeType's build failed" >&2
  exit 1
fi
echo "zlib, libpng, giflib and FreeType for Windows in $prefix"
