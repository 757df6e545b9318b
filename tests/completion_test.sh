#!/usr/bin/env bash
# The bash completion of tarvex-cli, sourced into a plain bash and asked the way bash asks it
# (COMP_WORDS, COMP_CWORD): commands, their options, the values of --card and --period, file names
# for a FILE. Every command that tarvex-cli --help lists is offered.
#   completion_test.sh COMPLETION_FILE TARVEX_CLI
set -uo pipefail
completion=$(realpath "$1")
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/backup.csv"
failures=0

# completes "WORDS..." : what the completion offers for the last word of the line.
completes() {
  (cd "$work" && bash --norc --noprofile -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _tarvex_cli tarvex-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " " | sed "s/ $//"' _ "$completion" "$@")
}

expect() {  # expect "OFFERED" WORDS...
  local wanted=$1
  shift
  local got
  got=$(completes "$@")
  if [ "$got" != "$wanted" ]; then
    echo "FAIL: '$*' offered '$got', not '$wanted'"
    failures=$((failures + 1))
  fi
}

expect "frequency" tarvex-cli fr
expect "--help --version" tarvex-cli --
expect "--period" tarvex-cli frequency --p
expect "--help --period" tarvex-cli frequency ""
expect "1 2 3 4 5" tarvex-cli frequency --period ""
expect "1 2 3 4 5 6" tarvex-cli skipping --card 52 --period ""
expect "5 50 51 52" tarvex-cli trend --card 5
expect "--help --period" tarvex-cli skipping --card 52 --
expect "" tarvex-cli chart --upto ""
expect "backup.csv" tarvex-cli import b
expect "--help" tarvex-cli export backup.csv --
expect "" tarvex-cli nosuchcommand ""

# Every command of the program's own list.
listed=$("$cli" --help | sed -n '/^Commands:/,$p' | awk 'NR > 1 && /^  [a-z]/ {print $1}' | sort)
[ -n "$listed" ] || { echo "FAIL: tarvex-cli --help lists no commands"; exit 1; }
offered=$(completes tarvex-cli "" | tr ' ' '\n' | grep -v '^-' | sort)
if [ "$listed" != "$offered" ]; then
  echo "FAIL: the completion offers"; echo "$offered"; echo "where tarvex-cli --help lists"; echo "$listed"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "the completion offers commands, options, values and files"
[ "$failures" -eq 0 ]
