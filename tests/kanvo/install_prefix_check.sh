#!/usr/bin/env bash
# install_prefix_check.sh SOURCE_DIR: scripts/check-install-prefix.sh, which
# `make install` runs before building, against a small tree of folders that
# an unprivileged user can and cannot write (run as root, the checks run as
# the user nobody). A refusal must exit non-zero and, without DESTDIR, name
# the command for a home prefix.
set -euo pipefail
check=$1/scripts/check-install-prefix.sh
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() { echo "install_prefix_check: $*" >&2; exit 1; }

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 755 "$work"
fi
# open: anyone may write; locked: nobody may; mine: open, but its lib folder is locked.
mkdir -p "$work/open" "$work/locked" "$work/mine/lib"
chmod 777 "$work/open" "$work/mine"
chmod 555 "$work/locked" "$work/mine/lib"

# expected result, PREFIX, DESTDIR
cases=(
  "ok   open                      -"
  "ok   open/not/yet              -"
  "fail locked                    -"
  "fail locked/not/yet            -"
  "fail mine                      -"
  "ok   locked                    open/stage"
  "fail open                      locked/stage"
)
for case in "${cases[@]}"; do
  read -r expected prefix destdir <<<"$case"
  [ "$destdir" = - ] && destdir="" || destdir=$work/$destdir
  status=0
  output=$("${as_user[@]}" bash "$check" "$work/$prefix" "$destdir" 2>&1) || status=$?
  label="prefix $prefix${destdir:+, DESTDIR ${destdir#"$work/"}}"
  if [ "$expected" = ok ]; then
    [ $status -eq 0 ] || fail "$label: refused (status $status): $output"
    [ -z "$output" ] || fail "$label: accepted but said: $output"
  else
    [ $status -ne 0 ] || fail "$label: accepted"
    if [ -z "$destdir" ]; then
      grep -qF 'make install PREFIX=$HOME/.local' <<<"$output" || fail "$label: no home prefix offered: $output"
    fi
  fi
done
echo "install_prefix_check: ${#cases[@]} cases as expected"
