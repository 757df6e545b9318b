#!/usr/bin/env bash
# The first change makes the record's folder and every missing parent of it, and syncs each new
# folder's entry in its parent before the command returns: a power loss cannot take away the folder,
# and with it the draws the command said it saved. Seen through strace: every folder made is
# followed by a sync of the folder it was made in. Skipped where strace cannot trace.
#   durable_folders_test.sh TARVEX_CLI
set -euo pipefail
cli=$(realpath "$1")
command -v strace >/dev/null || { echo "no strace here; skipped"; exit 77; }
strace -f -o /dev/null true 2>/dev/null || { echo "strace cannot trace here; skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

{
  echo "index,date,card1,card2,card3,card4,card5"
  "$cli" dates 387 387 | tail -n +2 | sed 's/\r$/,1,2,3,4,5/'
} > "$work/one.csv"

# LeakSanitizer cannot work under ptrace.
home=$work/new/data/home
XDG_DATA_HOME=$home env "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0" \
  strace -f -qq -y -e trace=mkdir,mkdirat,fsync,fdatasync -o "$work/trace" \
  "$cli" import "$work/one.csv" >/dev/null || fail "the import failed"
[ "$(XDG_DATA_HOME=$home "$cli" record | wc -l)" -eq 389 ] || fail "the import is not there"

python3 - "$work/trace" "$work" <<'PY' || fail "a folder was made without a sync of its parent"
import os, re, sys
trace, work = sys.argv[1], sys.argv[2]
made, events = [], []
for line in open(trace):
    if m := re.search(r'mkdir(?:at)?\((?:AT_FDCWD[^,]*, )?"([^"]+)", [^)]*\)\s+=\s+0', line):
        made.append(os.path.normpath(m.group(1)))
        events.append(("made", made[-1]))
    elif m := re.search(r'f(?:data)?sync\(\d+<([^>]+)>\)\s+=\s+0', line):
        events.append(("synced", os.path.normpath(m.group(1))))
expected = [os.path.join(work, p) for p in ("new", "new/data", "new/data/home", "new/data/home/tarvex")]
if made != expected:
    print("folders made:", made, "expected:", expected)
    sys.exit(1)
for i, (kind, path) in enumerate(events):
    if kind == "made" and ("synced", os.path.dirname(path)) not in events[i + 1:]:
        print(f"{path} was made, {os.path.dirname(path)} never synced after it")
        sys.exit(1)
PY
echo "each of the 4 folders made was synced in its parent"
