#!/usr/bin/env bash
# A tool's words must not turn a failure into a pass: silent.sh runs each
# checking tool on a file with one fault (an error, a remark on an exit
# status of 0, a warning), in the C locale and in Russian, and must fail
# every time, showing what the tool printed.
#
#   silent_test.sh DESKTOP_FILE_VALIDATE APPSTREAMCLI GROFF
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checks=(
  "$1 $here/faulty/unknown-category.desktop"
  "$2 validate --no-net --pedantic --no-color $here/faulty/dot-summary.metainfo.xml"
  "$3 -man -ww -z $here/faulty/unknown-macro.1"
)
failures=0
for locale in C.UTF-8 ru_RU.UTF-8; do
  for check in "${checks[@]}"; do
    read -ra command <<<"$check"
    if output=$(LC_ALL=$locale LANG=$locale LANGUAGE=$locale bash "$here/silent.sh" "${command[@]}"); then
      echo "FAIL in $locale: silent.sh passed ${command[*]}:"
      echo "$output"
      failures=$((failures + 1))
    elif ! grep -q 'the tool printed' <<<"$output" || (($(wc -l <<<"$output") < 3)); then
      echo "FAIL in $locale: silent.sh failed ${command[*]} without showing what the tool printed:"
      echo "$output"
      failures=$((failures + 1))
    else
      echo "in $locale, failed as it must: ${command[*]##*/}"
    fi
  done
done
exit $((failures > 0))
