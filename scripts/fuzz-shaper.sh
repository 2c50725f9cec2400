#!/usr/bin/env bash
# Builds the Arabic shaper's libFuzzer target with clang (address and undefined-behaviour
# sanitizers) and runs it for a number of seconds over the checked-in corpus.
# usage: scripts/fuzz-shaper.sh [SECONDS=60] [BUILD_FOLDER=build-fuzz-shaper]
set -euo pipefail
seconds=${1:-60}
build=${2:-build-fuzz-shaper}
cd "$(dirname "$0")/.."

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON \
  -DONLY_FOLDERS="platform/base;ui/rtl_text" -DONLY_AREAS=rtl_text > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz_arabic_fixer

out="$build/fuzz/rtl_text"
mkdir -p "$out/corpus"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# New inputs go to the build folder's corpus; the checked-in corpus is only read.
"$out/fuzz_arabic_fixer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/corpus" fuzz/rtl_text/corpus
