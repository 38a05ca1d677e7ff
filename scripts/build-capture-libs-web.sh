#!/usr/bin/env bash
# build-capture-libs-web.sh PREFIX: builds zlib, libpng and giflib for
# WebAssembly from Debian's source (the release's versions, upstream code
# without Debian's patches) and installs the static libraries and their
# headers into PREFIX. These are what the headless back-end's PNG and GIF
# captures need in the WebAssembly test build (tests/wasm). Does nothing when
# PREFIX already holds them.
set -euo pipefail

prefix=$(realpath -m "$1")
[ -f "$prefix/lib/libz.a" ] && [ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/lib/libgif.a" ] && exit 0

source "$(dirname "$0")/debian-source.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Fetching zlib, libpng and giflib source through apt"
fetch_debian_source "$work" zlib/bookworm libpng1.6/bookworm giflib/bookworm

# unpack NAME: the upstream tarball NAME_*.orig.tar.* into $work/NAME.
unpack() {
  mkdir "$work/$1"
  tar -xf "$work"/src/"$1"_*.orig.tar.* -C "$work/$1" --strip-components=1
}
# library NAME DIR FILE...: compiles the C files FILE of DIR into
# PREFIX/lib/libNAME.a, with the extra compiler flags in $cflags.
cflags=()
library() {
  local name=$1 dir=$2 objects=() pids=() file pid
  shift 2
  mkdir -p "$work/objects/$name" "$prefix/lib"
  for file in "$@"; do
    emcc -O2 -w "${cflags[@]}" -I"$dir" -I"$prefix/include" -c "$dir/$file" -o "$work/objects/$name/${file%.c}.o" &
    pids+=($!)
    objects+=("$work/objects/$name/${file%.c}.o")
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

for name in zlib libpng1.6 giflib; do unpack "$name"; done
mkdir -p "$prefix/include"

# FreeType carries zlib's inflate under the same names; this zlib's are
# prefixed with z_ (what zlib's own ./configure --zprefix writes), and its
# table of messages, which that leaves alone, is renamed.
sed -i 's|^#ifdef Z_PREFIX.*|#if 1|' "$work/zlib/zconf.h"
cp "$work"/zlib/{zlib.h,zconf.h} "$prefix/include/"
cflags=(-Dz_errmsg=z_z_errmsg)
library z "$work/zlib" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
  infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c

# libpng's configuration header as its own build would write it by default.
cflags=()
cp "$work/libpng1.6/scripts/pnglibconf.h.prebuilt" "$work/libpng1.6/pnglibconf.h"
cp "$work"/libpng1.6/{png.h,pngconf.h,pnglibconf.h} "$prefix/include/"
library png16 "$work/libpng1.6" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c \
  pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c

cp "$work/giflib/gif_lib.h" "$prefix/include/"
library gif "$work/giflib" dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c \
  openbsd-reallocarray.c quantize.c
echo "zlib, libpng and giflib for WebAssembly in $prefix"
