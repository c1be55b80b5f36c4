#!/usr/bin/env bash
# Runs a checking tool and fails unless it succeeds and reports nothing but
# its word of success (appstreamcli prints one line when all is well).
#
#   silent.sh TOOL ARGUMENTS...
set -uo pipefail
output=$("$@" 2>&1)
status=$?
remarks=$(grep -v -e '^✔ Validation was successful' <<<"$output" | grep -v '^$')
if ((status != 0)) || [ -n "$remarks" ]; then
  echo "$*"
  echo "exit status $status"
  echo "$output"
  exit 1
fi
echo "$* : nothing to report"
