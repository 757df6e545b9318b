#!/usr/bin/env bash
# Inputs to import that never end: a device is refused at once, a FIFO fed for ever is read no
# further than 16 MiB; each gets one line on standard error and status 1, with nothing applied and
# the writer lock let go. While an import holds the lock (reading a FIFO nobody writes into yet),
# the program shows its window and says the record is in use.
#   endless_import_test.sh TARVEX TARVEX_CLI
set -euo pipefail
tarvex=$(realpath "$1")
cli=$(realpath "$2")
. "$(dirname "$0")/x_session.sh"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$runtime"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
lock=$XDG_DATA_HOME/tarvex/record.lock
windows_named() { xwininfo -root -tree | grep -c "\"$1\"" || true; }

# The store made: its first change.
{
  echo "index,date,card1,card2,card3,card4,card5"
  "$cli" dates 387 387 | tail -n +2 | sed 's/\r$/,1,2,3,4,5/'
} > "$runtime/one.csv"
"$cli" import "$runtime/one.csv" >/dev/null
"$cli" export "$runtime/before.csv"

# refused WHAT PATTERN COMMAND...: COMMAND ends within 20 s with status 1 and one line on standard
# error matching PATTERN; the record is as it was and the lock is free.
refused() {
  local what=$1 pattern=$2
  shift 2
  local status=0
  timeout 20 "$@" >/dev/null 2>"$runtime/err" || status=$?
  [ "$status" -eq 1 ] || fail "$what: status $status ($(head -c 300 "$runtime/err"))"
  [ "$(wc -l < "$runtime/err")" -eq 1 ] || fail "$what said: $(head -c 300 "$runtime/err")"
  grep -q -- "$pattern" "$runtime/err" || fail "$what said: $(cat "$runtime/err")"
  "$cli" export "$runtime/after.csv"
  cmp -s "$runtime/before.csv" "$runtime/after.csv" || fail "$what changed the record"
  flock -n "$lock" true || fail "$what kept the writer lock"
}

refused "import /dev/zero" "/dev/zero: is a character device, not a CSV file" "$cli" import /dev/zero
refused "import /dev/urandom" "is a character device" "$cli" import /dev/urandom
mkfifo "$runtime/endless"
cat /dev/zero > "$runtime/endless" &
feeder=$!
refused "import of a FIFO that never ends" \
  "endless: is larger than 16 MiB, more than any record holds; nothing was imported" \
  "$cli" import "$runtime/endless"
kill "$feeder" 2>/dev/null || true
wait "$feeder" 2>/dev/null || true

# An import waiting on its input holds the lock; the program starts beside it, saying so.
mkfifo "$runtime/slow"
sleep 120 > "$runtime/slow" &
writer=$!
"$cli" import "$runtime/slow" >/dev/null 2>&1 &
importer=$!
# (Its descriptors are looked at, not the lock tried: a try would keep the import from taking it.)
reading() { ls -l "/proc/$importer/fd" 2>/dev/null | grep -q "$runtime/slow"; }
for _ in $(seq 200); do reading && break; sleep 0.1; done
reading || fail "the import did not come to read its input"
! flock -n "$lock" true || fail "the import did not take the lock"
"$tarvex" 2>"$runtime/err" &
app=$!
for _ in $(seq 100); do [ "$(windows_named "Tarvex record")" -ge 1 ] && break; sleep 0.1; done
[ "$(windows_named "KX State 'Tarvex' Lottery Analyzer")" -ge 1 ] ||
  fail "no main window ($(cat "$runtime/err"))"
[ "$(windows_named "Tarvex record")" -ge 1 ] || fail "no notice that the record is in use"
! flock -n "$lock" true || fail "the import let go of the lock before the program showed"
kill "$app"; wait "$app" 2>/dev/null || true
kill "$writer"; wait "$writer" 2>/dev/null || true
wait "$importer" 2>/dev/null || true
echo "devices refused at once, an endless FIFO stopped at 16 MiB, the program shown beside an import"
