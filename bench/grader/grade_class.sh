#!/usr/bin/env bash
# grade_class.sh BUILD_DIR [COUNT]: kanvo-grade's figures. Installs BUILD_DIR
# into a temporary prefix, makes a class of COUNT (default 100) copies of the
# grader tests' reference (each a file of its own, so every build is a real
# one) and grades it through the tests' three sessions with `kanvo-grade run`.
# Prints the whole time, the time of the builds alone (the same sources
# compiled in the same parallel way, no runs), the time beyond the builds per
# run, and how long the report's class table takes to open in headless
# Chromium (bench/grader/open_report.py).
set -euo pipefail
build=$1
count=${2:-100}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
grader=$work/prefix/bin/kanvo-grade
mkdir "$work/class"
for i in $(seq -w 1 "$count"); do
  { cat "$source/tests/grader/class/reference.cpp"; echo "// student $i"; } >"$work/class/student$i.cpp"
done
sessions=$source/tests/grader/class/sessions
runs=$((count * $(ls "$sessions"/*.session | wc -l)))

start=$(date +%s.%N)
"$grader" run --prefix "$work/prefix" --reference "$source/tests/grader/class/reference.cpp" \
  --sessions "$sessions" --out "$work/out" "$work/class"/*.cpp >"$work/run.log"
end=$(date +%s.%N)

# The builds alone: the command kanvo-grade uses, in the sandbox, as many at once.
flags=$(PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig pkg-config --cflags --libs kanvo)
mkdir "$work/builds"
bstart=$(date +%s.%N)
ls "$work/class"/*.cpp | xargs -P "$(nproc)" -I{} bwrap --unshare-all --die-with-parent --ro-bind / / \
  --tmpfs /tmp --bind "$work" "$work" --dev /dev --proc /proc \
  sh -c 'c++ -std=c++20 -O1 -o "$1/$(basename "$2" .cpp)" "$2" $3' sh "$work/builds" {} "$flags -Wl,-rpath,$work/prefix/lib"
bend=$(date +%s.%N)

passed=$(grep -c ": 4/4 passed" "$work/run.log" || true)
awk -v s="$start" -v e="$end" -v bs="$bstart" -v be="$bend" -v n="$count" -v r="$runs" -v p="$passed" -v j="$(nproc)" 'BEGIN {
  total = e - s; builds = be - bs
  printf "%d submissions, %d runs, %d cores: %.2f s in all (%d passed)\n", n, r, j, total, p
  printf "builds alone: %.2f s; beyond them %.2f s, %.1f ms per run (%.1f ms of one core per run)\n",
         builds, total - builds, 1000 * (total - builds) / r, 1000 * (total - builds) * j / r
}'
/usr/bin/python3 "$source/bench/grader/open_report.py" "$work/out/report"
