#!/usr/bin/env bash
# Runs every benchmark program of a build folder (bench/<area>/bench_*); each ends with its
# "bench NAME: ratio R (goal <= G)" line.
set -euo pipefail
build=${1:-build-bench}
status=0
while IFS= read -r b; do
  echo "== ${b#"$build"/}"
  "$b" || status=1
done < <(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort)
exit $status
