#!/usr/bin/env bash
# The main job: runs the shell headless.
set -euo pipefail
build=${1:-build}
shift || true
exec "$build/app/gameshell" "$@"
