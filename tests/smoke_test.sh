#!/usr/bin/env bash
# Starts the real program under Xvfb, waits for its main window, and checks that a second copy
# leaves at once with status 0 while the first keeps running.
set -euo pipefail
tarvex=$1
. "$(dirname "$0")/x_session.sh"
trap 'kill "$first" 2>/dev/null || true; rm -rf "$runtime"' EXIT

"$tarvex" &
first=$!
for _ in $(seq 100); do
  if xwininfo -root -tree | grep -q "\"KX State 'Tarvex' Lottery Analyzer\""; then break; fi
  sleep 0.1
done
xwininfo -root -tree | grep "\"KX State 'Tarvex' Lottery Analyzer\"" | grep -q "640x" \
  || { echo "the main window did not appear"; exit 1; }

start=$(date +%s%N)
status=0
timeout 10 "$tarvex" || status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 0 ] || { echo "second copy exited with $status"; exit 1; }
[ "$elapsed_ms" -lt 5000 ] || { echo "second copy took ${elapsed_ms} ms to leave"; exit 1; }
kill -0 "$first" 2>/dev/null || { echo "the first copy ended"; exit 1; }
windows=$(xwininfo -root -tree | grep -c "\"KX State 'Tarvex' Lottery Analyzer\"")
[ "$windows" -eq 1 ] || { echo "$windows main windows are showing"; exit 1; }
echo "main window up; second copy left with 0 after ${elapsed_ms} ms"
