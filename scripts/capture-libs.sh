# capture-libs.sh: sourced by the scripts that build zlib, libpng and giflib
# for another target from Debian's source (the release's versions, upstream
# code without Debian's patches): the WebAssembly test build and the Windows
# build.
#
# CAPTURE_LIBS_SOURCES are the source packages to hand to fetch_debian_source
# (scripts/debian-source.sh). build_capture_libs WORK PREFIX CC AR then
# unpacks them from WORK/src and installs the static libraries libz.a,
# libpng16.a and libgif.a and their headers into PREFIX, compiled with CC and
# packed with AR.
CAPTURE_LIBS_SOURCES=(zlib/bookworm libpng1.6/bookworm giflib/bookworm)

# Whether PREFIX already holds the three libraries.
have_capture_libs() {
  [ -f "$1/lib/libz.a" ] && [ -f "$1/lib/libpng16.a" ] && [ -f "$1/lib/libgif.a" ]
}

build_capture_libs() {
  local work=$1 prefix=$2 cc=$3 ar=$4 name cflags

  # unpack NAME: the upstream tarball NAME_*.orig.tar.* into $work/NAME.
  unpack() {
    mkdir "$work/$1"
    tar -xf "$work"/src/"$1"_*.orig.tar.* -C "$work/$1" --strip-components=1
  }
  # library NAME DIR FILE...: compiles the C files FILE of DIR into
  # PREFIX/lib/libNAME.a, with the extra compiler flags in $cflags.
  library() {
    local name=$1 dir=$2 objects=() pids=() file pid
    shift 2
    mkdir -p "$work/objects/$name" "$prefix/lib"
    for file in "$@"; do
      "$cc" -O2 -w "${cflags[@]}" -I"$dir" -I"$prefix/include" -c "$dir/$file" -o "$work/objects/$name/${file%.c}.o" &
      pids+=($!)
      objects+=("$work/objects/$name/${file%.c}.o")
    done
    for pid in "${pids[@]}"; do wait "$pid"; done
    rm -f "$prefix/lib/lib$name.a"
    "$ar" rcs "$prefix/lib/lib$name.a" "${objects[@]}"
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
}
