#!/usr/bin/env bash
# The real program under Xvfb ends by its own "Exit Program" button: the process leaves by itself
# with status 0, through the normal exit (where a sanitizer build checks for leaks).
set -euo pipefail
tarvex=$1
. "$(dirname "$0")/x_session.sh"
trap 'kill "$app" 2>/dev/null || true; rm -rf "$runtime"' EXIT

"$tarvex" &
app=$!
main=""
for _ in $(seq 100); do
  main=$(xdotool search --onlyvisible --name "^KX State 'Tarvex' Lottery Analyzer\$" 2>/dev/null \
    | head -1) && [ -n "$main" ] && break
  sleep 0.1
done
[ -n "$main" ] || { echo "the main window did not appear"; exit 1; }

# "Exit Program" at (259,260)-(379,330) of the client area, below the menu bar.
menu=$(( $(xwininfo -id "$main" | awk '/Height/ {print $2}') - 440 ))
for _ in $(seq 50); do
  xdotool mousemove --window "$main" 319 $((menu + 295)) click 1
  for _ in $(seq 10); do kill -0 "$app" 2>/dev/null || break 2; sleep 0.1; done
done
kill -0 "$app" 2>/dev/null && { echo "the program still runs after Exit Program"; exit 1; }
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || { echo "the program left with status $status"; exit 1; }
echo "Exit Program ended the program with status 0"
