#!/usr/bin/env bash
# Runs the own-content walk-through of README.md as it stands, in a fresh folder where "build" is
# the given build folder, and checks that both of its gameshell runs reached the game and that the
# second one updated only the changed files.
#
#   scripts/readme-walkthrough.sh README.md BUILD_FOLDER
set -euo pipefail

readme=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fenced block after the marker line.
awk '/<!-- own-content walk-through -->/ { marked = 1; next }
     marked && /^```sh/ { inside = 1; next }
     inside && /^```/ { exit }
     inside { print }' "$readme" > "$work/walkthrough.sh"
[[ -s $work/walkthrough.sh ]] || { echo "no walk-through found in $readme" >&2; exit 1; }

ln -s "$build" "$work/build"
export MONO_CRASH_NOFILE=1 MONO_DEBUG=no-gdb-backtrace
(cd "$work" && timeout 120 bash walkthrough.sh) > "$work/output.txt" 2>&1 || true
cat "$work/output.txt"

expect() {
  grep -qF -- "$1" "$work/output.txt" || { echo "walk-through: missing \"$1\"" >&2; exit 1; }
}
expect "first run: status 0"
expect "update run: status 0"
expect "state: UpdatingResources"
[[ $(grep -c "^exit: 0 (the game started)" "$work/output.txt") -eq 2 ]] ||
  { echo "walk-through: both runs must reach the game" >&2; exit 1; }
# The update fetches the changed bundle and relation.txt (always fetched), not the scripts.
fetched=$(grep -c "GET /cdn/res.2/" "$work/devserver-2.log" || true)
grep -q "GET /cdn/res.2/mainbundle -> 200" "$work/devserver-2.log" &&
  ! grep -q "GET /cdn/res.2/hotscriptdll" "$work/devserver-2.log" ||
  { echo "walk-through: the update fetched the wrong files ($fetched requests)" >&2; exit 1; }
echo "walk-through: passed"
