#!/usr/bin/env bash
# The main job: packs the sample resources (resource version 1 packed into the app, version 2 with
# some changed files on the content server), starts tools/devserver on a free loopback port and runs
# gameshell headless through the whole launcher road into the sample game. The data folder stays
# in the build folder between runs: the first run copies, checks, updates and starts the game; a
# second run finds everything up to date and goes straight to the scripts.
#
#   [JOBS=N] scripts/demo.sh [BUILD_FOLDER] [extra gameshell options]
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
shift || true

demo=$build/demo
sources=$repo/tools/demo
sample_dll=$build/hotscript/HotScript.dll
gameshell=$build/app/gameshell
devserver=$build/tools/devserver/devserver
packres=$build/tools/packres/packres
time_limit=60

say() { printf '\n== demo: %s\n' "$*"; }
fail() {
  printf '\n== demo: FAILED: %s\n' "$*" >&2
  exit 1
}

say "building gameshell, devserver, packres and the sample game in $build"
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target gameshell devserver packres hotscript_sample \
  > "$build/demo-build.log" 2>&1 || { cat "$build/demo-build.log"; fail "the build failed"; }

# A source folder for packres: the base resources, then the files of `overlay` (if any) on top, and
# the script bundle holding the sample game.
stage() {
  local target=$1 overlay=${2:-}
  rm -rf "$target"
  mkdir -p "$target/hotscriptdll"
  cp -R "$sources/base/." "$target/"
  [[ -n $overlay ]] && cp -R "$sources/$overlay/." "$target/"
  cp "$sample_dll" "$target/hotscriptdll/HotScript.dll.bytes"
}

say "packing the sample resources"
mkdir -p "$demo"
stage "$demo/source-1"
stage "$demo/source-2" newer
"$packres" --source "$demo/source-1" --output "$demo/packed" --res-version 1
"$packres" --source "$demo/source-2" --output "$demo/cdn-2" --res-version 2

say "starting the development server"
"$devserver" --resources "$demo/packed" --newer "$demo/cdn-2" --enable-log \
  > "$demo/devserver.log" 2>&1 &
devserver_pid=$!
trap 'kill "$devserver_pid" 2>/dev/null; wait "$devserver_pid" 2>/dev/null || true' EXIT
listening="devserver listening on http://127.0.0.1:"
for _ in $(seq 100); do
  line=$(head -n 1 "$demo/devserver.log" 2>/dev/null || true)
  [[ $line == "$listening"* ]] && break
  kill -0 "$devserver_pid" 2>/dev/null || { cat "$demo/devserver.log"; fail "devserver stopped"; }
  sleep 0.1
done
[[ $line == "$listening"* ]] || fail "devserver did not report its port"
url=${line#devserver listening on }
echo "$line (its requests go to $demo/devserver.log)"

if [[ -d $demo/data ]]; then
  say "running gameshell on the data folder of the last run: everything should be up to date"
else
  say "running gameshell on a fresh data folder: first-run copy, version check, resource update"
fi
# No crash files in the working folder and no debugger run if the script runtime ever crashes.
export MONO_CRASH_NOFILE=1 MONO_DEBUG=no-gdb-backtrace
set +e
"$gameshell" --platform android --data "$demo/data" --packed "$demo/packed" \
  --version-host "$url" --dev-server "$url" --device-id demo-device \
  --scene "$repo/hotscript/sample/Scene.json" \
  --time-limit "$time_limit" "$@" 2>&1 | tee "$demo/gameshell.log"
status=${PIPESTATUS[0]}
set -e

[[ $status -eq 0 ]] || fail "gameshell exited with $status (see \"exit:\" and \"cause:\" above; README: Exit statuses)"
grep -q "HotScript: RunGame" "$demo/gameshell.log" || fail "the sample game did not start"
grep -q "HotScript: spinner LateUpdate" "$demo/gameshell.log" ||
  fail "the bound scene's scripts did not run"
grep -q "HotScript: quitting" "$demo/gameshell.log" ||
  fail "the sample game did not end within $time_limit seconds"
say "done: the sample game ran and quit. Run 'make demo' again: it finds everything up to date."
say "a fresh start: rm -rf $demo/data"
