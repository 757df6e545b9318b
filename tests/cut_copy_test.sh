#!/usr/bin/env bash
# An import killed while its write-ahead log is being copied into the record file, as strace's
# fault injection does it: the file is left shorter than its header says and the rest is in the
# log. tarvex-cli reads every draw of the import, the program starts on the user's record with no
# notice, and the next import goes through. Skipped where strace cannot trace.
#   cut_copy_test.sh TARVEX TARVEX_CLI
set -euo pipefail
tarvex=$(realpath "$1")
cli=$(realpath "$2")
command -v strace >/dev/null || { echo "no strace here; skipped"; exit 77; }
strace -f -o /dev/null true 2>/dev/null || { echo "strace cannot trace here; skipped"; exit 77; }
. "$(dirname "$0")/x_session.sh"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$runtime"' EXIT
store=$XDG_DATA_HOME/tarvex/record.sqlite
fail() { echo "FAIL: $1"; exit 1; }
windows_named() { xwininfo -root -tree | grep -c "\"$1\"" || true; }
main="KX State 'Tarvex' Lottery Analyzer"

added=3000
{
  echo "index,date,card1,card2,card3,card4,card5"
  "$cli" dates 387 $((387 + added - 1)) | tail -n +2 | sed 's/\r$/,1,2,3,4,5/'
} > "$runtime/added.csv"
{
  echo "index,date,card1,card2,card3,card4,card5"
  "$cli" dates $((387 + added)) $((387 + added)) | tail -n +2 | sed 's/\r$/,6,7,8,9,10/'
} > "$runtime/one-more.csv"

# LeakSanitizer cannot work under ptrace: the two traced runs go without it.
traced=(env "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0")

# Where the copy into the file begins: the same import on a scratch record, every write counted.
XDG_DATA_HOME=$runtime/scratch "$cli" import /dev/null >/dev/null 2>&1 || true
XDG_DATA_HOME=$runtime/scratch "${traced[@]}" strace -f -qq -e trace=openat,close,pwrite64 -o "$runtime/writes" \
  "$cli" import "$runtime/added.csv" >/dev/null
first=$(python3 - "$runtime/writes" <<'PY'
import re, sys
main, count = set(), 0
for line in open(sys.argv[1]):
    if m := re.search(r'openat\(.*"[^"]*/record\.sqlite", .*\) = (\d+)', line):
        main.add(m.group(1))
    elif m := re.search(r'close\((\d+)\)', line):
        main.discard(m.group(1))
    elif m := re.search(r'pwrite64\((\d+),', line):
        count += 1
        if m.group(1) in main:
            print(count)
            break
PY
)
[ -n "$first" ] || fail "no write into the record file was seen"

"$cli" import /dev/null >/dev/null 2>&1 || true  # makes and seeds the store
# (In a subshell of its own, so that the shell does not report the kill.)
status=$( ("${traced[@]}" strace -f -qq -e trace=pwrite64 -e inject=pwrite64:signal=SIGKILL:when=$((first + 20)) \
  -o /dev/null "$cli" import "$runtime/added.csv" >/dev/null 2>&1; echo $?) 2>/dev/null)
[ "$status" -ne 0 ] || fail "the import was not killed"

# The state the kill left: shorter than the header says, the rest in the log.
python3 - "$store" <<'PY' || fail "the copy was not cut short"
import os, struct, sys
f = sys.argv[1]
header = open(f, "rb").read(100)
page = struct.unpack(">H", header[16:18])[0]
pages = struct.unpack(">I", header[28:32])[0]
sys.exit(0 if os.path.getsize(f) < page * pages and os.path.getsize(f + "-wal") > 0 else 1)
PY

[ "$("$cli" record | wc -l)" -eq $((388 + added)) ] || fail "record does not give every draw"

"$tarvex" 2>"$runtime/err" &
app=$!
for _ in $(seq 100); do [ "$(windows_named "$main")" -ge 1 ] && break; sleep 0.1; done
[ "$(windows_named "$main")" -ge 1 ] || fail "no main window ($(cat "$runtime/err"))"
sleep 1
[ "$(windows_named "Tarvex record")" -eq 0 ] || fail "a notice showed for the user's record"
kill "$app"; wait "$app" 2>/dev/null || true

"$cli" import "$runtime/one-more.csv" >/dev/null || fail "the next import failed"
[ "$("$cli" record | wc -l)" -eq $((389 + added)) ] || fail "the next import is not there"
echo "a copy of the log cut short lost no draw; the program and the next import took the record"
