#!/usr/bin/env bash
# Start-up as a user may meet it: an odd lock file where the single-copy lock lives, something
# odd where the running copy listens for a second start, a relative runtime directory, no display.
set -euo pipefail
tarvex=$(realpath "$1")
. "$(dirname "$0")/x_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$runtime" "$work"' EXIT
lock=$runtime/tarvex-analyzer-$(id -u).lock
fail() { echo "$1"; exit 1; }

main_windows() { xwininfo -root -tree | grep -c "\"KX State 'Tarvex' Lottery Analyzer\"" || true; }

# starts_with SETUP: the program shows its window with the lock path prepared by SETUP.
starts_with() {
  rm -rf "$lock"
  eval "$1"
  "$tarvex" 2>"$work/err" &
  local pid=$!
  for _ in $(seq 50); do
    [ "$(main_windows)" -ge 1 ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ "$(main_windows)" -ge 1 ] || fail "no window with the lock path as '$1' ($(cat "$work/err"))"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  for _ in $(seq 50); do [ "$(main_windows)" -eq 0 ] && break; sleep 0.1; done
}

starts_with ": nothing there"
starts_with "mkdir '$lock'"
starts_with "ln -s '$runtime/nowhere' '$lock'"
starts_with ": > '$lock'"
starts_with "printf 'garbage\n\x01\x02' > '$lock'"
starts_with "printf '999999999\nKX\n%s\n' \$(hostname) > '$lock'"

# Whatever stands where the running copy listens for a second start never stops a start: a
# socket left by a copy that died, someone else's socket that takes no call, a file, a folder.
socket=$runtime/tarvex-analyzer-$(id -u).socket
stale_socket() {
  python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1])' "$socket"
}
rm -rf "$socket"
starts_with "stale_socket"
rm -f "$socket"  # the copy killed there left its own, stale too
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1]); s.listen(0)
time.sleep(60)' "$socket" &
foreign=$!
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
starts_with ": someone else listening"
kill "$foreign"; wait "$foreign" 2>/dev/null || true
rm -rf "$socket"
starts_with "echo not a socket > '$socket'"
rm -rf "$socket"
mkdir "$socket"
starts_with ": a folder in its place"
rm -rf "$socket"

# A live copy holding the lock: a second copy leaves at once with 0 and shows nothing.
rm -rf "$lock"
"$tarvex" 2>/dev/null &
first=$!
for _ in $(seq 50); do [ "$(main_windows)" -ge 1 ] && break; sleep 0.1; done
status=0
timeout 10 "$tarvex" || status=$?
[ "$status" -eq 0 ] || fail "second copy exited with $status"
[ "$(main_windows)" -eq 1 ] || fail "a second main window showed"
[ -S "$socket" ] || fail "the running copy does not listen at $socket"
[ "$(stat -c %a "$socket")" = 600 ] || fail "$socket is open to others ($(stat -c %a "$socket"))"
# Its socket replaced by one that never answers, with a full queue: a second start still leaves
# at once.
rm -f "$socket"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1]); s.listen(0)
for _ in range(8):
    c = socket.socket(socket.AF_UNIX); c.setblocking(False)
    try: c.connect(sys.argv[1])
    except OSError: break
time.sleep(60)' "$socket" &
foreign=$!
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
status=0
timeout 10 "$tarvex" || status=$?
[ "$status" -eq 0 ] || fail "a second start at a socket that does not answer exited with $status"
kill "$foreign"; wait "$foreign" 2>/dev/null || true

# A relative runtime directory is no runtime directory: from another folder, the copy still finds
# the running one (which took its lock in the absolute one, so this one looks where tempPath is).
kill "$first"; wait "$first" 2>/dev/null || true
unset XDG_RUNTIME_DIR
"$tarvex" 2>/dev/null &
first=$!
for _ in $(seq 50); do [ "$(main_windows)" -ge 1 ] && break; sleep 0.1; done
status=0
(cd "$work" && XDG_RUNTIME_DIR=relative timeout 10 "$tarvex") || status=$?
[ "$status" -eq 0 ] || fail "a copy with a relative runtime directory exited with $status"
[ ! -e "$work/relative" ] || fail "a lock was made under the current folder"
[ "$(main_windows)" -eq 1 ] || fail "a copy with a relative runtime directory showed a window"
kill "$first"; wait "$first" 2>/dev/null || true
export XDG_RUNTIME_DIR=$runtime

# No display, or a platform that does not exist: one line on standard error, status 1, no core.
for setup in "env -u DISPLAY QT_QPA_PLATFORM=xcb" "env QT_QPA_PLATFORM=nosuchplatform"; do
  status=0
  $setup "$tarvex" 2>"$work/err" >/dev/null || status=$?
  [ "$status" -eq 1 ] || fail "'$setup' exited with $status, not 1"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "'$setup' said: $(cat "$work/err")"
done
echo "odd lock files and sockets, a relative runtime directory and no display all handled"
