#!/usr/bin/env bash
# run_under_wine.sh PREFIX PROGRAM [ARGUMENT...]: runs a Windows program
# under 64-bit Wine in the prefix PREFIX (made by new_prefix.sh), the
# emulator of the Windows build's tests. Exits with the program's status.
#
# Wine's helper processes keep inherited descriptors open, so the program's
# output goes to files, never into the caller's pipes; the files are copied
# to this script's stdout and stderr once the program has ended.
set -u
prefix=$1
shift
if [ ! -f "$prefix/system.reg" ]; then
  echo "run_under_wine: no Wine prefix in $prefix; make it with tests/wine/new_prefix.sh $prefix" >&2
  exit 1
fi
source "$(dirname "$0")/wine.sh"
export WINEPREFIX=$prefix
output=$(mktemp "${TMPDIR:-/tmp}/kanvo-wine.XXXXXX")
errors=$output.err
trap 'rm -f "$output" "$errors"' EXIT
"${wine[@]}" "$@" >"$output" 2>"$errors" </dev/null
status=$?
cat "$output"
cat "$errors" >&2
exit $status
