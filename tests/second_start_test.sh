#!/usr/bin/env bash
# A second start under a window manager (Openbox on Xvfb) brings the running copy forward: with
# "Frequency Analyzer" open and the program minimized, starting it again leaves at once with status
# 0, and the screen comes back in front of its main window, restored and active; there is still
# one main window. Escape on the screen then does what its "Exit" does: the main window is in
# front and alone.
set -euo pipefail
tarvex=$(realpath "$1")
. "$(dirname "$0")/x_session.sh"
trap 'kill "$app" "$wm" 2>/dev/null || true; rm -rf "$runtime"' EXIT
fail() { echo "$1"; exit 1; }

openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

caption="KX State 'Tarvex' Lottery Analyzer"
wait_for() {  # wait_for NAME: the id of the shown window with that exact caption
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window '$1' appeared"
  echo "$id"
}
map_state() { xwininfo -id "$1" | awk '/Map State/ {print $3}'; }
active() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')"; }
top() { printf '%d' "$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //')"; }
until_true() {  # until_true WHAT COMMAND...: waits up to 15 s for COMMAND to succeed
  local what=$1
  shift
  for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}

"$tarvex" &
app=$!
main=$(wait_for "$caption")
sleep 0.5  # the window manager frames the window
menu=$(( $(xwininfo -id "$main" | awk '/Height/ {print $2}') - 440 ))
xdotool mousemove --window "$main" 100 $((menu + 277)) click 1  # "Frequency Analyses"
screen=$(wait_for "Frequency Analyzer")

# Asked again while it is not done: the window manager may be busy with the new screen.
minimized() {
  [ "$(map_state "$main")" != IsViewable ] && return 0
  xdotool windowminimize "$main"
  return 1
}
until_true "the main window was not minimized" minimized
until_true "the screen was not minimized with it" test "$(map_state "$screen")" != IsViewable

start=$(date +%s%N)
status=0
timeout 10 "$tarvex" || status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 0 ] || fail "the second start exited with $status"
[ "$elapsed_ms" -lt 5000 ] || fail "the second start took ${elapsed_ms} ms to leave"

until_true "the main window was not restored" test "$(map_state "$main")" = IsViewable
until_true "the screen was not restored" test "$(map_state "$screen")" = IsViewable
until_true "the screen is not the active window (active $(active), screen $((screen)))" \
  test "$(active)" -eq "$((screen))"
[ "$(top)" -eq "$((screen))" ] || fail "the screen is not on top of the stack"
mains=$(xdotool search --onlyvisible --name "^$caption\$" | wc -l)
[ "$mains" -eq 1 ] || fail "$mains main windows are showing"
kill -0 "$app" || fail "the running copy ended"

xdotool key Escape
until_true "Escape did not close the screen" test -z "$(xdotool search --onlyvisible \
  --name '^Frequency Analyzer$' 2>/dev/null)"
until_true "the main window is not the active window after Escape" \
  test "$(active)" -eq "$((main))"
echo "a second start after ${elapsed_ms} ms brought the screen back in front; Escape left it"
