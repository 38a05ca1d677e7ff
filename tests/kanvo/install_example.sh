#!/usr/bin/env bash
# install_example.sh BUILD_DIR SOURCE_DIR: installs the package into a
# temporary prefix and builds examples/ against it three ways: CMake with
# kanvo::kanvo and with kanvo::kanvo_static, and plain pkg-config. The plain
# builds must load the shared library by its soname, the static one must not.
# Each example (bounce, catcher), built each way, runs headless through its
# session and must capture the same picture.
# The install must hold the reference page, the documents and the demo under
# its own name, and a staged install (DESTDIR) must put the same files below
# DESTDIR and nothing beside them.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "install_example: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

headers=$(cd "$prefix/include" && find . -type f | sort)
[ "$headers" = "./kanvo/display.h" ] || fail "installed headers are not just kanvo/display.h:" $headers
pcdir=$(dirname "$(find "$prefix" -name kanvo.pc)")
libdir=$(dirname "$pcdir")
for file in libkanvo.a libkanvo_main.a libkanvo.so libkanvo.so.1; do
  [ -e "$libdir/$file" ] || fail "$file is not installed"
done
for file in share/man/man3/kanvo.3 share/doc/kanvo/README.md bin/kanvo-traffic \
            share/doc/kanvo/examples/{bounce.cpp,session.txt,catcher.cpp,catcher.session,CMakeLists.txt,Makefile} \
            share/doc/kanvo/docs/catcher.png share/doc/kanvo/docs/gallery/rectangle.png; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/kanvo-traffic" ] || fail "bin/kanvo-traffic is not executable"
[ ! -e "$prefix/bin/traffic" ] || fail "the demo is installed as a bare bin/traffic"

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/kanvo >"$work/install-staged.log"
[ "$(ls "$work/stage")" = opt ] || fail "the staged install wrote beside DESTDIR/opt:" $(ls "$work/stage")
[ "$(cd "$prefix" && find . | sort)" = "$(cd "$work/stage/opt/kanvo" && find . | sort)" ] ||
  fail "the staged install holds other files than the plain one"

soname=$(readelf -d "$libdir/libkanvo.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libkanvo.so.1 ] || fail "libkanvo.so has soname '$soname', not libkanvo.so.1"

for variant in shared static; do
  static=OFF; [ $variant = static ] && static=ON
  cmake -S "$source/examples" -B "$work/cmake-$variant" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DKANVO_STATIC=$static >"$work/configure-$variant.log" ||
    { cat "$work/configure-$variant.log" >&2; fail "CMake could not configure the $variant example"; }
  cmake --build "$work/cmake-$variant" >"$work/build-$variant.log" ||
    { cat "$work/build-$variant.log" >&2; fail "CMake could not build the $variant example"; }
done
mkdir -p "$work/pkg-shared"
PKG_CONFIG_PATH="$pcdir" make -s -C "$source/examples" OUT="$work/pkg-shared"

links_shared() { readelf -d "$1" | grep -q 'NEEDED.*\[libkanvo\.so\.1\]'; }
for program in bounce catcher; do
  for variant in cmake-shared pkg-shared; do
    links_shared "$work/$variant/$program" || fail "$variant/$program does not load libkanvo.so.1"
  done
  ! links_shared "$work/cmake-static/$program" || fail "cmake-static/$program loads libkanvo.so.1"
done

# The plain pkg-config program finds the library as any program under a
# prefix outside the loader's path does; CMake's records where it is.
session_of() { if [ "$1" = bounce ]; then echo session.txt; else echo "$1.session"; fi; }
for program in bounce catcher; do
  reference=""
  for variant in cmake-shared pkg-shared cmake-static; do
    picture=$work/$variant-$program.png
    LD_LIBRARY_PATH="$libdir" KANVO_PLATFORM=headless KANVO_SESSION="$source/examples/$(session_of $program)" \
      KANVO_CAPTURE="$picture" "$work/$variant/$program" ||
      fail "$variant/$program ended with status $?"
    [ -s "$picture" ] || fail "$variant/$program captured nothing"
    if [ -z "$reference" ]; then
      reference=$picture
    else
      cmp -s "$reference" "$picture" || fail "$variant/$program captured other pixels than $(basename "$reference" .png)"
    fi
  done
done
echo "installed; both examples built with CMake and pkg-config, shared and static; each captured the same picture all three ways"
