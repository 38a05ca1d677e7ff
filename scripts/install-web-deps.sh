#!/usr/bin/env bash
# install-web-deps.sh: installs the packages of scripts/web-packages.list
# that are missing (the web build and the browser tests share the list).
# apt-get update runs at most once.
set -euo pipefail

list="$(dirname "$0")/web-packages.list"
missing=()
while read -r p _; do
  [ -z "$p" ] || [ "${p#\#}" != "$p" ] && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done < "$list"
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing missing packages: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
