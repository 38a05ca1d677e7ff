#!/usr/bin/env bash
# make_web_programs.sh SOURCE_DIR: make web reads PROGRAM from the folder make
# was started in, as a student runs it from their own folder with make -C;
# absolute paths stay as they are, and a name with shell characters is only
# a name. make web-programs prints the paths make web builds pages from.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/student/games"
cd "$work/student"

fail() { echo "make_web_programs: $*" >&2; exit 1; }

got=$(make -s -C "$source_dir" web-programs PROGRAM='catcher.cpp games/pong.cpp ../x.cpp /abs/y.cpp it'"'"'s$(id).cpp')
expected=$(printf '%s\n' "$work/student/catcher.cpp" "$work/student/games/pong.cpp" "$work/x.cpp" /abs/y.cpp \
                         "$work/student/it's\$(id).cpp")
[ "$got" = "$expected" ] || fail "from $work/student:"$'\n'"$got"$'\n'"expected:"$'\n'"$expected"

# A program that is not there stops make web before anything is installed or built.
status=0
errors=$(make -s -C "$source_dir" web PROGRAM=missing.cpp WEB_BUILD="$work/never" 2>&1 >/dev/null) || status=$?
[ $status -ne 0 ] || fail "make web with a missing program succeeded"
case $errors in
  *"PROGRAM names $work/student/missing.cpp, which does not exist"*) ;;
  *) fail "make web with a missing program said: $errors" ;;
esac
[ ! -e "$work/never" ] || fail "make web built something for a missing program"
echo "make web read every PROGRAM path from the caller's folder"
