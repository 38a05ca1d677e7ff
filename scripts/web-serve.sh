#!/usr/bin/env bash
# web-serve.sh BUILD PORT: serves the pages of make web on 127.0.0.1 and
# names the ones the last make web built for PROGRAM (traffic without one).
set -euo pipefail
build=$1
port=$2
[ -f "$build/pages.txt" ] || { echo "make serve: no pages in $build/ yet; run make web first" >&2; exit 1; }
pages=()
while IFS= read -r page; do pages+=("$page"); done < "$build/program-pages.txt"
[ ${#pages[@]} -gt 0 ] || pages=(traffic.html)
echo "Serving $build/ at http://127.0.0.1:$port/"
for page in "${pages[@]}"; do
  echo "  http://127.0.0.1:$port/$page"
done
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build"
