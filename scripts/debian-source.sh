# debian-source.sh: sourced by the scripts that build a library for
# WebAssembly from Debian's source. fetch_debian_source DIR SPEC... downloads
# the source packages SPEC (apt-get source's NAME=VERSION or NAME/SUITE) into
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
