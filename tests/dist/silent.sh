#!/usr/bin/env bash
# Runs a checking tool and fails unless it exits with status 0 and reports
# nothing but its word of success (appstreamcli prints one line when all is
# well). The tool runs in the C locale, so that the words read here are its
# English ones whatever language the user's session speaks (LANGUAGE would
# override LC_ALL for the messages of some tools, so it goes too).
#
#   silent.sh TOOL ARGUMENTS...
set -uo pipefail
output=$(env -u LANGUAGE LC_ALL=C.UTF-8 "$@" 2>&1)
status=$?
remarks=$(grep -v -e '^✔ Validation was successful' <<<"$output" | grep -v '^$')
if ((status != 0)) || [ -n "$remarks" ]; then
  echo "FAIL: $*"
  echo "exit status $status; the tool printed:"
  echo "$output"
  exit 1
fi
echo "$* : nothing to report"
