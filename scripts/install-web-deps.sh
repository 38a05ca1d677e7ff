#!/usr/bin/env bash
# install-web-deps.sh: installs what the web build and its browser tests need
# (scripts/web-packages.list, scripts/browser-packages.list) if any of it is
# missing.
set -euo pipefail
bash "$(dirname "$0")/install-deps.sh" "$(dirname "$0")/web-packages.list"
bash "$(dirname "$0")/install-deps.sh" "$(dirname "$0")/browser-packages.list"
