#!/usr/bin/env bash
# Runs every test of a build folder with ctest.
set -euo pipefail
build=${1:-build}
export MONO_CRASH_NOFILE=1 MONO_DEBUG=no-gdb-backtrace
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="suppressions=$(pwd)/scripts/tsan.supp halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
