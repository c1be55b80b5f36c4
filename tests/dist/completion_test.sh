#!/usr/bin/env bash
# The bash completion of lnchain-cli against the program's own help: every
# command of `--help` and every option of each `COMMAND --help` must be offered,
# the values of --format after it, and file names after the options that take
# a FILE. A new command or option without completion fails here.
#
#   completion_test.sh LNCHAIN-CLI COMPLETION-FILE
set -euo pipefail
cli=$1
source "$2"
export LC_ALL=C.UTF-8
failures=0

# The words the completion offers for the command line "$@" (the last word is
# the one being completed), sorted, one line.
offered() {
    COMP_WORDS=(lnchain-cli "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _lnchain_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

expect() {
    local what=$1 want=$2 got=$3
    if [ "$want" != "$got" ]; then
        echo "FAIL $what: expected [$want], completion offers [$got]"
        failures=$((failures + 1))
    else
        echo "ok   $what"
    fi
}

# The option lines of a help text: "  --links N REQUIRED   Number of ..." ->
# "--links N"; "  -h,--help  ..." -> "--help".
option_specs() {
    sed -n '/^Options:/,/^$/p' | sed -n 's/^  \(-h,\)\{0,1\}\(--[a-z-]*\)\( [^ ]*\)\{0,1\} .*/\2\3/p'
}

main_help=$("$cli" --help)
commands=$(sed -n '/^Subcommands:/,/^$/p' <<<"$main_help" | awk 'NR > 1 && NF { print $1 }' | xargs)
[ -n "$commands" ] || { echo "FAIL no commands found in lnchain-cli --help"; exit 1; }
program_options=$(option_specs <<<"$main_help" | awk '{ print $1 }' | xargs)
expect "commands and program options" "$(printf '%s\n' $commands $program_options | sort | xargs)" "$(offered '')"

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/plots.png" "$files/series.csv"

for command in $commands; do
    specs=$(option_specs <<<"$("$cli" "$command" --help)")
    expect "$command: options" "$(awk '{ print $1 }' <<<"$specs" | sort | xargs)" "$(offered "$command" --)"
    while read -r option value; do
        case $value in
            *'|'*)  # "csv|tsv=csv": the values before the default
                expect "$command $option: values" "$(tr '|' '\n' <<<"${value%%=*}" | sort | xargs)" \
                    "$(offered "$command" "$option" '')"
                ;;
            FILE*)
                expect "$command $option: file names" "$files/plots.png $files/series.csv" \
                    "$(offered "$command" "$option" "$files/")"
                ;;
        esac
    done <<<"$specs"
done

((failures == 0)) || { echo "$failures completion checks failed"; exit 1; }
echo "every command, option and value of the help is completed"
