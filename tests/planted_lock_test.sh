#!/usr/bin/env bash
# What another user can put where the single-copy lock would be if it lived in a folder others may
# write into (the shared temporary folder when XDG_RUNTIME_DIR is unset, a world-writable runtime
# directory): a lock file naming PID 1, a FIFO. Neither stops nor holds up a start: the lock lives
# in a folder of the user's own, mode 0700, and a copy in it still finds the running one. The
# user is "nobody" where the case needs one who is not root (root may signal PID 1 and read what
# it runs). Run by an ordinary user, the user is the one running the test, and the folder "made
# by someone else" is a folder of root's bound into the place inside a user and mount namespace of
# the test's own, where its owner shows as someone other than the user.
#   planted_lock_test.sh TARVEX
set -euo pipefail
tarvex=$(realpath "$1")
. "$(dirname "$0")/x_session.sh"
shared=$(mktemp -d)  # stands in for /tmp: anyone may write into it
chmod 1777 "$shared"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$runtime" "$shared"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
main_windows() { xwininfo -root -tree | grep -c "\"KX State 'Tarvex' Lottery Analyzer\"" || true; }
nobody=65534
# The user the planting cases start the program as: nobody when root runs the test, else the user.
user=nobody
[ "$(id -u)" -eq 0 ] || { user=self; nobody=$(id -u); }
# nobody may not reach the build tree (a clone in /root, of mode 0700): the program, one file, is
# started from a copy in the shared folder.
if [ "$user" = nobody ]; then
  mkdir -m 755 "$shared/bin"
  install -m 755 "$tarvex" "$shared/bin/tarvex"
  tarvex=$shared/bin/tarvex
fi

# as USER COMMAND...: runs COMMAND as USER (root or nobody) with the shared folder as TMPDIR and
# a data directory of that user's own, in the place of the calling shell: run it in a background
# job or a subshell.
as() {
  local user=$1
  shift
  local data=$shared/data-$user
  mkdir -p "$data"
  if [ "$user" = nobody ]; then
    chown "$nobody:$nobody" "$data"
    exec setpriv --reuid=$nobody --regid=$nobody --clear-groups \
      env HOME="$data" TMPDIR="$shared" XDG_DATA_HOME="$data" "$@"
  fi
  exec env TMPDIR="$shared" XDG_DATA_HOME="$data" "$@"
}

# shows_window WHAT USER [RUNTIME]: the program, started by USER with XDG_RUNTIME_DIR=RUNTIME (unset
# when not given), shows its main window; then it is closed.
shows_window() {
  local what=$1 user=$2
  local -a runtime_env=(env -u XDG_RUNTIME_DIR)
  [ $# -ge 3 ] && runtime_env=(env XDG_RUNTIME_DIR="$3")
  as "$user" "${runtime_env[@]}" "$tarvex" 2>"$shared/err" &
  local pid=$!
  for _ in $(seq 100); do
    [ "$(main_windows)" -ge 1 ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ "$(main_windows)" -ge 1 ] || fail "$what: no window ($(cat "$shared/err"))"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  for _ in $(seq 50); do [ "$(main_windows)" -eq 0 ] && break; sleep 0.1; done
  [ "$(main_windows)" -eq 0 ] || fail "$what: the window stayed after the program was ended"
}

# A lock file of someone else's naming PID 1, where the lock used to fall back to.
printf '1\nKX\nhost12\n' > "$shared/tarvex-analyzer-$nobody.lock"
shows_window "a lock naming PID 1" "$user"
[ -d "$shared/tarvex-$nobody" ] || fail "no folder of the user's own was made"
[ "$(stat -c '%a %u' "$shared/tarvex-$nobody")" = "700 $nobody" ] ||
  fail "the user's folder is $(stat -c '%a %u' "$shared/tarvex-$nobody")"

# A FIFO there, and a FIFO in a runtime directory anyone may write into.
me=root
[ "$(id -u)" -eq 0 ] || me=self
rm -f "$shared/tarvex-analyzer-$(id -u).lock"  # the planted lock of the user, when not root
mkfifo "$shared/tarvex-analyzer-$(id -u).lock"
shows_window "a FIFO in the shared folder" "$me"
shows_window "a FIFO in a world-writable runtime directory" "$me" "$shared"
[ -p "$shared/tarvex-analyzer-$(id -u).lock" ] || fail "someone else's FIFO was taken away"

# The user's folder made by someone else first: never used; the program starts without the lock
# and says so.
rm -rf "$shared/tarvex-$nobody"
if [ "$(id -u)" -eq 0 ]; then
  mkdir -m 700 "$shared/tarvex-$nobody"
  shows_window "the user's folder made by root" nobody
  grep -q "starting without the single-copy lock: $shared/tarvex-$nobody: it belongs to another user" \
    "$shared/err" || fail "the lock's folder was not named: $(cat "$shared/err")"
  rm -rf "$shared/tarvex-$nobody"
else
  # Inside the namespace the user is 0, and a folder of root's there belongs to someone unmapped.
  mkdir -m 700 "$shared/tarvex-0"
  mkdir -p "$shared/data-self"
  export shared tarvex
  export -f as shows_window main_windows fail
  unshare --map-root-user --mount bash -c 'set -euo pipefail
    mount --bind /usr/share "$shared/tarvex-0" || { echo "FAIL: cannot bind a folder here"; exit 1; }
    shows_window "the user'"'"'s folder made by someone else" self
    grep -q "starting without the single-copy lock: $shared/tarvex-0: it belongs to another user" \
      "$shared/err" || fail "the lock'"'"'s folder was not named: $(cat "$shared/err")"'
  rmdir "$shared/tarvex-0"
fi

# The lock in the user's folder works as a lock: a second start leaves at once and shows nothing.
as "$user" env -u XDG_RUNTIME_DIR "$tarvex" 2>"$shared/err" &
first=$!
for _ in $(seq 100); do [ "$(main_windows)" -ge 1 ] && break; sleep 0.1; done
[ "$(main_windows)" -eq 1 ] || fail "the first copy showed $(main_windows) windows ($(cat "$shared/err"))"
status=0
(as "$user" env -u XDG_RUNTIME_DIR timeout 10 "$tarvex" 2>/dev/null) || status=$?
[ "$status" -eq 0 ] || fail "the second copy exited with $status"
[ "$(main_windows)" -eq 1 ] || fail "a second main window showed"
[ -S "$shared/tarvex-$nobody/tarvex-analyzer-$nobody.socket" ] || fail "no socket in the user's folder"
kill "$first"; wait "$first" 2>/dev/null || true
echo "planted locks and FIFOs neither stopped nor held up a start; the lock lives in a folder of the user's own"
