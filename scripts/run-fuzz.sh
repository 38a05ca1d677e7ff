#!/usr/bin/env bash
# run-fuzz.sh: what `make fuzz` runs. Configures build-fuzz (or FUZZ_BUILD)
# with clang and the sanitizers, builds every libFuzzer target, and runs them
# all at once, each for FUZZ_SECONDS (60 by default) at low priority. Each
# target grows its own working corpus in build-fuzz/corpus/NAME, seeded from
# fuzz/corpus/NAME, so the seeds in the tree never change; crash inputs land
# in build-fuzz/fuzz/artifacts/ and each target's log in build-fuzz/logs/.
# Ends with one line per target (executions per second, runs, findings) and
# fails if any target found something.
#   FUZZ_TARGETS="chord session" limits the run to those targets;
#   FUZZ_BUILD_ONLY=1 stops after the build (make check-fuzz then runs ctest).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${FUZZ_BUILD:-$root/build-fuzz}")
seconds=${FUZZ_SECONDS:-60}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKANVO_BUILD_FUZZ=ON -DKANVO_SANITIZE=ON -DKANVO_DESKTOP=OFF \
  -DKANVO_BUILD_TESTS=OFF -DKANVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzzers
[ -n "${FUZZ_BUILD_ONLY:-}" ] && exit 0

targets=${FUZZ_TARGETS:-$(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')}
mkdir -p "$build/logs" "$build/fuzz/artifacts"
started="$build/logs/started"
touch "$started"
pids=()
for name in $targets; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -max_len=8192 -print_final_stats=1
           -artifact_prefix="$build/fuzz/artifacts/$name-")
  [ -f "$root/fuzz/$name.dict" ] && options+=(-dict="$root/fuzz/$name.dict")
  LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" nice -n 10 "$build/fuzz/fuzz_$name" "${options[@]}" "$corpus" "$root/fuzz/corpus/$name" \
    >"$build/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

printf '%-16s %10s %14s %9s\n' target exec/s runs findings
for name in $targets; do
  log="$build/logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  findings=$(find "$build/fuzz/artifacts" -name "$name-*" -newer "$started" | wc -l)
  printf '%-16s %10s %14s %9s\n' "$name" "${speed:-?}" "${runs:-?}" "$findings"
done
[ "$failed" -eq 0 ] || { echo "a fuzz target failed: see $build/logs/ and $build/fuzz/artifacts/"; exit 1; }
