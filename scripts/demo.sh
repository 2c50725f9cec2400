#!/usr/bin/env bash
# The main job: runs the shell headless.
set -euo pipefail
build=${1:-build}
exec "$build/app/gameshell" "$@"
