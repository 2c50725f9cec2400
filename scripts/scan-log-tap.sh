#!/usr/bin/env bash
# Scans the log tap of a test run (every engine log line of every test program, see SHELL_LOG_TAP
# in platform/base/Log.cpp) for the tokens, receipts and identities that the SDK stand-ins hand
# out (scripts/log-secrets.txt): none may be logged. An empty tap fails too, since the scan would then see nothing.
set -euo pipefail
tap=$1
secrets=$(dirname "$0")/log-secrets.txt
if [[ ! -s $tap ]]; then
  echo "log scan: $tap is empty; the test programs did not write the log tap" >&2
  exit 1
fi
if grep -n -F -f "$secrets" "$tap" >&2; then
  echo "log scan: the lines above of $tap hold a token, receipt or identity" >&2
  exit 1
fi
echo "log scan: $(wc -l < "$tap") log lines, none with a token, receipt or identity"
