#!/usr/bin/env bash
# Runs every test of a build folder with ctest, then scans the log lines of all of them for the
# SDK stand-ins' tokens, receipts and identities (scripts/scan-log-tap.sh).
set -euo pipefail
build=${1:-build}
export MONO_CRASH_NOFILE=1 MONO_DEBUG=no-gdb-backtrace
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="suppressions=$(pwd)/scripts/tsan.supp halt_on_error=1"
export SHELL_LOG_TAP="$(cd "$build" && pwd)/log-tap.txt"
: > "$SHELL_LOG_TAP"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
scripts/scan-log-tap.sh "$SHELL_LOG_TAP" || status=1
exit "$status"
