#!/usr/bin/env bash
# same_captures.sh PREFIX TRAFFIC_EXE NATIVE_TRAFFIC SESSION OUT EXTENSION...:
# runs traffic.exe under Wine (prefix PREFIX) and the native traffic, both
# headless with SESSION, capturing to a file of each EXTENSION (png, gif);
# fails unless each pair of captures is the same bytes. Each Windows run goes
# twice into the same file, so the second must replace the first. The
# captures stay in the folder OUT.
set -euo pipefail
prefix=$1 windows=$2 native=$3 session=$4 out=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$native" ]; then
  echo "same_captures: no native traffic at $native (KANVO_NATIVE_BUILD)" >&2
  exit 1
fi
rm -rf "$out"
mkdir -p "$out"
export KANVO_PLATFORM=headless KANVO_SESSION=$session
status=0
for extension in "$@"; do
  KANVO_CAPTURE="$out/native.$extension" "$native"
  for run in first second; do
    KANVO_CAPTURE="$out/windows.$extension" bash "$here/run_under_wine.sh" "$prefix" "$windows"
  done
  if cmp "$out/native.$extension" "$out/windows.$extension"; then
    echo "$extension: the same $(stat -c %s "$out/native.$extension") bytes"
  else
    status=1
  fi
done
exit $status
