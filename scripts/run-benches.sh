#!/usr/bin/env bash
# Runs every benchmark of a build folder; each ends with its "bench NAME: ratio R (goal <= G)" line.
set -euo pipefail
build=${1:-build-bench}
status=0
for b in "$build"/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
