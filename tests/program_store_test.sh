#!/usr/bin/env bash
# The real program and its record, under Xvfb: the first start makes and seeds the store; while it
# runs, tarvex-cli reads the record but may not change it; a damaged store brings up one notice
# naming the file, and the file stays byte for byte as it was.
#   program_store_test.sh TARVEX TARVEX_CLI
set -euo pipefail
tarvex=$(realpath "$1")
cli=$(realpath "$2")
. "$(dirname "$0")/x_session.sh"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$runtime"' EXIT
store=$XDG_DATA_HOME/tarvex/record.sqlite
fail() { echo "FAIL: $1"; exit 1; }

windows_named() { xwininfo -root -tree | grep -c "\"$1\"" || true; }
wait_for_window() {
  for _ in $(seq 100); do [ "$(windows_named "$1")" -ge 1 ] && return 0; sleep 0.1; done
  return 1
}
main="KX State 'Tarvex' Lottery Analyzer"

# A picture made before any start makes its PNG and nothing else.
"$tarvex" --render 1 "$runtime/before.png" || fail "render without a store"
[ -s "$runtime/before.png" ] || fail "render wrote no picture"
[ ! -e "$XDG_DATA_HOME" ] || fail "render made the data directory"

"$tarvex" 2>"$runtime/err" &
app=$!
wait_for_window "$main" || fail "no main window ($(cat "$runtime/err"))"
[ -s "$store" ] || fail "the first start made no store at $store"
[ "$(windows_named "Tarvex record")" -eq 0 ] || fail "a notice showed for a good store"

# The program holds the writer lock for its whole run.
status=0
"$cli" undo >/dev/null 2>"$runtime/cli-err" || status=$?
[ "$status" -eq 1 ] && grep -q "in use" "$runtime/cli-err" \
  || fail "undo while the program runs: status $status, $(cat "$runtime/cli-err")"
[ "$("$cli" record | wc -l)" -eq 388 ] || fail "record while the program runs"
kill "$app"; wait "$app" 2>/dev/null || true

# A picture reads the store and changes none of the record's files. (The program was stopped by a
# signal, so its write-ahead log is still there; SQLite's shared-memory index beside it is how any
# reader keeps in step with a writer, and is not the record.)
names=$(ls "$XDG_DATA_HOME/tarvex")
cp "$store" "$runtime/good"
[ ! -e "$store-wal" ] || cp "$store-wal" "$runtime/good-wal"
"$tarvex" --render 1 "$runtime/after.png" 2>"$runtime/err" || fail "render with a store"
[ ! -s "$runtime/err" ] || fail "render with a good store said: $(cat "$runtime/err")"
cmp -s "$store" "$runtime/good" || fail "render changed the store"
[ ! -e "$store-wal" ] || cmp -s "$store-wal" "$runtime/good-wal" || fail "render changed the log"
[ "$(ls "$XDG_DATA_HOME/tarvex")" = "$names" ] || fail "render made a file beside the store"

# A damaged store: the notice, once, and the file untouched.
rm -f "$store-wal" "$store-shm"
printf 'not a record\n' > "$store"
cp "$store" "$runtime/damaged"
"$tarvex" 2>"$runtime/err" &
app=$!
wait_for_window "Tarvex record" || fail "no notice for a damaged store ($(cat "$runtime/err"))"
[ "$(windows_named "Tarvex record")" -eq 1 ] || fail "more than one notice"
[ "$(windows_named "$main")" -ge 1 ] || fail "the main window is not up behind the notice"
kill "$app"; wait "$app" 2>/dev/null || true
cmp -s "$store" "$runtime/damaged" || fail "the damaged store was changed"
status=0
"$tarvex" --render 1 "$runtime/damaged.png" 2>"$runtime/err" || status=$?
[ "$status" -eq 0 ] && [ -s "$runtime/damaged.png" ] || fail "render with a damaged store: $status"
[ "$(wc -l < "$runtime/err")" -eq 1 ] && grep -q "$store" "$runtime/err" \
  || fail "render with a damaged store said: $(cat "$runtime/err")"
[ ! -e "$store-wal" ] || fail "a log was made beside the damaged store"
echo "the program keeps its record, holds it against tarvex-cli, and names a damaged one"
