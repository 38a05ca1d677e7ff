#!/usr/bin/env bash
# check-install-prefix.sh PREFIX [DESTDIR]: run by `make install` before it
# builds anything. Succeeds when the install can write where it goes: DESTDIR
# when it is given (a staged install), else PREFIX and the folders under it
# that the install fills. A folder that does not exist yet counts as writable
# when its nearest existing parent is. Otherwise it says which folder it cannot
# write and gives the command for an install into the user's home, and fails.
set -euo pipefail
prefix=$1
destdir=${2:-}

# The folder itself, or the nearest parent that exists.
existing() {
  local path=$1
  while [ ! -e "$path" ]; do path=$(dirname "$path"); done
  printf '%s\n' "$path"
}

if [ -n "$destdir" ]; then
  targets=("$destdir")
else
  targets=("$prefix")
  for sub in bin include lib share; do targets+=("$prefix/$sub"); done
fi
for target in "${targets[@]}"; do
  folder=$(existing "$target")
  if [ ! -d "$folder" ] || [ ! -w "$folder" ]; then
    {
      echo "make install: cannot write to $folder, so KANVO cannot be installed in $target."
      if [ -n "$destdir" ]; then
        echo "Choose a DESTDIR you can write to."
      else
        echo "Install it into your home folder instead (nothing else needs root):"
        echo '    make install PREFIX=$HOME/.local'
        root_command="sudo make install"
        [ "$prefix" = /usr/local ] || root_command+=" PREFIX=$prefix"
        echo "or, to install into $prefix, as root: $root_command"
      fi
    } >&2
    exit 1
  fi
done
