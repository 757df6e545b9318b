#!/usr/bin/env bash
# Reading commands run over and over while other tarvex-cli processes import and undo as fast as
# they can: every read must succeed and see a whole record, before or after a change.
#   reads_beside_writes.sh TARVEX_CLI [SECONDS]   (3 seconds unless told)
set -euo pipefail
cli=$(realpath "$1")
seconds=${2:-3}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
fail() { echo "FAIL: $1"; exit 1; }

# A thousand draws after the built-in record, with their dates as tarvex-cli writes them: enough
# that each writer's copy of its log into the file as it closes takes a while.
added=1000
{
  echo "index,date,card1,card2,card3,card4,card5"
  "$cli" dates 387 $((387 + added - 1)) | tail -n +2 | sed 's/\r$/,1,2,3,4,5/'
} > "$work/added.csv"
"$cli" import "$work/added.csv" >/dev/null || fail "the first import"
"$cli" undo >/dev/null || fail "the first undo"

deadline=$((SECONDS + seconds))
(
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$cli" import "$work/added.csv" >/dev/null 2>>"$work/writer-err" || true
    "$cli" undo >/dev/null 2>>"$work/writer-err" || true
  done
) &
writer=$!

reads=0
while [ "$SECONDS" -lt "$deadline" ]; do
  for command in record history export; do
    status=0
    case $command in
      record) "$cli" record >"$work/out" 2>"$work/err" || status=$? ;;
      history) "$cli" history >"$work/out" 2>"$work/err" || status=$? ;;
      export) "$cli" export "$work/backup.csv" 2>"$work/err" || status=$?
              cp "$work/backup.csv" "$work/out" ;;
    esac
    [ "$status" -eq 0 ] || fail "$command beside the writers exited with $status: $(cat "$work/err")"
    if [ "$command" != history ]; then
      rows=$(wc -l < "$work/out")
      [ "$rows" -eq 388 ] || [ "$rows" -eq $((388 + added)) ] || fail "$command read $rows rows"
    fi
    reads=$((reads + 1))
  done
done
wait "$writer"
changes=$("$cli" history | tail -n +2 | cut -d, -f1 | sort -un | wc -l)
[ "$changes" -ge 4 ] || fail "the writers made only $changes changes"
echo "$reads reads beside $changes changes, none failed"
