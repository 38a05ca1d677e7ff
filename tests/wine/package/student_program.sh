#!/usr/bin/env bash
# student_program.sh WAY ZIP PREFIX NATIVE_BUILD SOURCE_DIR WORK: unpacks the
# Windows package ZIP into the folder WORK and gets a program from it the way
# WAY names:
#   pkg-config  examples/catcher.cpp built by the cross compiler with nothing
#               but kanvo.pc's flags (which, run without the faces, says
#               that its text is not drawn), the package's fonts/ copied
#               beside it as its README says
#   cmake       the package's examples/ configured with find_package(kanvo)
#               from the package's folder, catcher built (kanvo_program_fonts
#               puts the faces beside it)
#   traffic     the package's own traffic.exe
# then runs it headless under Wine (prefix PREFIX) and the same program of
# the native build NATIVE_BUILD with the same session, and fails unless both
# captures are the same bytes.
set -euo pipefail
way=$1 zip=$2 prefix=$3 native=$4 source=$5 work=$6
here=$(cd "$(dirname "$0")/.." && pwd)
compiler=x86_64-w64-mingw32-g++-posix

fail() { echo "student_program ($way): $*" >&2; exit 1; }
# run LOG COMMAND...: runs COMMAND with its output in WORK/LOG, shown if it fails.
run() {
  local log=$work/$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "failed: $*"; }
}

[ -f "$zip" ] || fail "no package at $zip"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cmake -E tar xf "$zip")
package=$work/$(basename "$zip" .zip)
[ -d "$package" ] || fail "$(basename "$zip") does not hold the folder $(basename "$package")"

case $way in
  pkg-config)
    mkdir "$work/program"
    flags=$(PKG_CONFIG_LIBDIR="$package/lib/pkgconfig" pkg-config --cflags --libs kanvo)
    # shellcheck disable=SC2086 # the flags are words
    run build.log "$compiler" "$package/examples/catcher.cpp" -o "$work/program/catcher.exe" $flags
    # Without the faces beside it, the program says its text is not drawn.
    KANVO_PLATFORM=headless KANVO_SESSION=$source/examples/catcher.session \
      bash "$here/run_under_wine.sh" "$prefix" "$work/program/catcher.exe" 2>"$work/no-fonts.err" || true
    grep -q '^kanvo: cannot read the font file .*DejaVuSans.ttf; its text is not drawn' "$work/no-fonts.err" ||
      fail "catcher.exe without fonts/ did not say so: $(cat "$work/no-fonts.err")"
    cp -r "$package/fonts" "$work/program/"
    program=$work/program/catcher.exe reference=$native/tests/docs/example_catcher
    session=$source/examples/catcher.session
    ;;
  cmake)
    run configure.log cmake -S "$package/examples" -B "$work/program" -DCMAKE_SYSTEM_NAME=Windows \
      -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$package"
    run build.log cmake --build "$work/program" --target catcher
    program=$work/program/catcher.exe reference=$native/tests/docs/example_catcher
    session=$source/examples/catcher.session
    ;;
  traffic)
    program=$package/traffic.exe reference=$native/traffic session=$source/sessions/frame-4s.session
    ;;
  *) fail "no such way" ;;
esac
[ -x "$reference" ] || fail "no native program at $reference (KANVO_NATIVE_BUILD)"

export KANVO_PLATFORM=headless KANVO_SESSION=$session
KANVO_CAPTURE="$work/native.png" "$reference" 2>"$work/native.err" || fail "the native program ended with status $?"
KANVO_CAPTURE="$work/windows.png" bash "$here/run_under_wine.sh" "$prefix" "$program" 2>"$work/windows.err" ||
  { cat "$work/windows.err" >&2; fail "$(basename "$program") ended with status $? under Wine"; }
cmp "$work/native.png" "$work/windows.png" || fail "$(basename "$program") captured other bytes than the native build's"
echo "$way: $(basename "$program") captured the native build's $(stat -c %s "$work/native.png") bytes"
