# debian-source.sh: sourced by the scripts that build a library for
# WebAssembly from Debian's source. fetch_debian_source DIR PACKAGE... downloads
# the source packages PACKAGE (apt-get source's NAME=VERSION or NAME/SUITE) into
# DIR/src through apt, without unpacking them.
#
# The source comes from a deb-src copy of this machine's Debian sources, kept
# in DIR (the system's apt configuration is not touched): apt checks the files
# against the signed Sources index, as it checks every package.
fetch_debian_source() {
  local work=$1 file
  shift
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
  local apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/parts"
                     -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Get::List-Cleanup=0)
  apt-get "${apt_private[@]}" -qq update
  (cd "$work/src" && apt-get "${apt_private[@]}" -qq source --download-only "$@")
}

# The FreeType of this machine's own build: the version of libfreetype-dev
# installed natively (so glyphs match the native build), e.g.
# 2.12.1+dfsg-5+deb12u4, as fetch_debian_source's PACKAGE.
freetype_source_package() {
  echo "freetype=$(dpkg-query -W -f='${Version}' libfreetype-dev)"
}

# unpack_freetype DIR TREE: unpacks the FreeType fetched into DIR/src into
# the folder TREE and applies Debian's patches to the library itself; those
# for the demos and the documentation (their own tarballs, not unpacked) are
# left out.
unpack_freetype() {
  local work=$1 tree=$2 patch
  mkdir -p "$tree"
  tar -xJf "$work"/src/freetype_*.orig.tar.xz -C "$tree" --strip-components=1
  tar -xJf "$work"/src/freetype_*.debian.tar.xz -C "$tree"
  grep -v '^\s*#' "$tree/debian/patches/series" | while read -r patch _; do
    [ -n "$patch" ] || continue
    grep -q '^+++ b/ft2d\(emos\|ocs\)/' "$tree/debian/patches/$patch" && continue
    patch -s -d "$tree" -p1 < "$tree/debian/patches/$patch"
  done
}

# The options of every FreeType built here: only TrueType outlines are read;
# no compressed or colour fonts.
FREETYPE_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
                  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
