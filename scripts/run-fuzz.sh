#!/usr/bin/env bash
# run-fuzz.sh: what `make fuzz` runs. Configures build-fuzz with clang and the
# sanitizers, builds the libFuzzer targets, and runs the script reader's target
# for FUZZ_SECONDS (60 by default) on a copy of its seed corpus, so the corpus
# in the tree never changes. Crash inputs land in build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-8}

# clang's libFuzzer runtime is only a recommendation of clang, so it may be
# missing where the other dependencies were installed without recommendations.
if ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q 'install ok installed'; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends libclang-rt-dev
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKANVO_BUILD_FUZZ=ON -DKANVO_SANITIZE=ON -DKANVO_DESKTOP=OFF \
  -DKANVO_BUILD_TESTS=OFF -DKANVO_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs" --target fuzz_script_reader

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp -r "$root/fuzz/corpus/script/." "$corpus/"
mkdir -p "$build/artifacts"
"$build/fuzz/fuzz_script_reader" \
  -max_total_time="$seconds" -dict="$root/fuzz/script.dict" -max_len=4096 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$corpus"
