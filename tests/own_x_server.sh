#!/usr/bin/env bash
# Runs a command on an X server of its own and passes on the command's status. The server picks a
# free display number itself (-displayfd) and takes it under its own lock, so tests that start at
# the same moment never pick the same number. It never resets (-noreset): by default an X server
# starts afresh when its last client leaves, and drops a client that connects just then, as the
# program does while a test's xdotool looks for its window.
set -uo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 800x600x24 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
display=""
for _ in $(seq 400); do
  display=$(grep -x '[0-9][0-9]*' "$dir/display" 2>/dev/null) && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start:"; cat "$dir/log"; exit 1; }
  sleep 0.05
done
[ -n "$display" ] || { echo "Xvfb gave no display number in 20 s:"; cat "$dir/log"; exit 1; }
DISPLAY=:$display "$@"
