#!/usr/bin/env bash
# build-capture-libs-web.sh PREFIX: builds zlib, libpng and giflib for
# WebAssembly from Debian's source (scripts/capture-libs.sh) and installs the
# static libraries and their headers into PREFIX. These are what the
# headless back-end's PNG and GIF captures need in the WebAssembly test build
# (tests/wasm). Does nothing when PREFIX already holds them.
set -euo pipefail

source "$(dirname "$0")/debian-source.sh"
source "$(dirname "$0")/capture-libs.sh"
prefix=$(realpath -m "$1")
have_capture_libs "$prefix" && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Fetching zlib, libpng and giflib source through apt"
fetch_debian_source "$work" "${CAPTURE_LIBS_SOURCES[@]}"
build_capture_libs "$work" "$prefix" emcc emar
echo "zlib, libpng and giflib for WebAssembly in $prefix"
