#!/usr/bin/env bash
# web-build.sh BUILD JOBS: builds the pages of the emscripten build in BUILD
# (configured by make web) and lists them. The link's messages are shown with
# C++ names (wasm-ld names symbols as the object files hold them), and a
# program without applicationMain is told so in words.
set -uo pipefail
build=$1
jobs=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The second c++filt reads the JavaScript side's names, which carry one more
# leading underscore (__Z15applicationMainv).
cmake --build "$build" -j "$jobs" 2>&1 | c++filt | c++filt -_ | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  if grep -q 'undefined symbol: applicationMain()' "$log"; then
    # The pages whose link failed, from make's "CMakeFiles/NAME.dir/build.make:N: NAME.html] Error" lines.
    failed=$(sed -n 's|.*CMakeFiles/\([^/]*\)\.dir/build\.make:[0-9]*: \1\.html\] Error.*|\1.html|p' "$log" |
             sort -u | paste -sd ' ' -)
    echo "make web: ${failed:+$failed: }the program defines no applicationMain()" \
         "(check its spelling: int applicationMain() { ... })" >&2
  fi
  exit "$status"
fi
# Only this configuration's pages: others in the folder are left from
# earlier builds and are not up to date.
while IFS= read -r page; do
  echo "page: $build/$page"
done < "$build/pages.txt"
