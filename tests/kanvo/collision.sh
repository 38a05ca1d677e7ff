#!/usr/bin/env bash
# collision.sh BIN_DIR SESSION: runs the student program that names its own
# globals as the package names its internals, built against the shared and
# the static library, and the same program without those names. Each must end
# with status 0 (the colliding one ends with 2 when the package wrote into its
# variables; a package that calls the program's pump_once waits for ever and
# is stopped after a minute) and capture the same picture as its plain twin.
set -euo pipefail
bin=$1
session=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "collision: $*" >&2; exit 1; }

for library in shared static; do
  for build in plain collides; do
    program=$bin/${build}_$library
    [ -x "$program" ] || fail "$program was not built (a link failure?)"
    status=0
    (cd "$work" && KANVO_PLATFORM=headless KANVO_SESSION="$session" KANVO_CAPTURE="$work/$build-$library.png" \
       timeout -k 5 60 "$program") || status=$?
    [ $status = 0 ] || fail "${build}_$library ended with status $status"
    [ -s "$work/$build-$library.png" ] || fail "${build}_$library captured nothing"
  done
  cmp -s "$work/plain-$library.png" "$work/collides-$library.png" ||
    fail "collides_$library captured other pixels than plain_$library"
done
echo "both libraries: the program's own names stayed its own, and it drew what the plain program drew"
