#!/usr/bin/env bash
# install-web-deps.sh: installs what the web build and its browser tests need
# (scripts/web-packages.list) if any of it is missing. The browser's driver
# reaches the browser at "localhost", so a system where that name does not
# resolve (a bare chroot with no /etc/hosts) gets the standard loopback lines.
set -euo pipefail
bash "$(dirname "$0")/install-deps.sh" "$(dirname "$0")/web-packages.list"
if ! getent hosts localhost >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "install-web-deps: localhost does not resolve; adding it to /etc/hosts"
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' | $sudo tee -a /etc/hosts >/dev/null
fi
