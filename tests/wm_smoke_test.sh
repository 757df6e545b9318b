#!/usr/bin/env bash
# The real program under a window manager (Openbox on Xvfb): the main window's frame, caption
# included, stands at the top left corner of the screen, and an open screen stays in front of the
# main window when the main window is activated. The windows ask the window manager for the
# functions of their style: the main window can be minimized and closed but not maximized, a
# screen none of the three (its "Exit" is the way back).
set -euo pipefail
tarvex=$(realpath "$1")
. "$(dirname "$0")/x_session.sh"
trap 'kill "$app" "$wm" 2>/dev/null || true; rm -rf "$runtime"' EXIT

openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

wait_for() {  # wait_for NAME: the id of the window with that exact caption
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window '$1' appeared"; exit 1; }
  echo "$id"
}

"$tarvex" &
app=$!
main=$(wait_for "KX State 'Tarvex' Lottery Analyzer")
sleep 0.5  # the window manager frames the window

# The frame's top left corner is the client area's, less the frame's left and top extents.
read -r left _ top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $4}')
y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $4}')
[ "$top" -gt 0 ] || { echo "the main window has no caption"; exit 1; }
[ "$((x - left))" -eq 0 ] && [ "$((y - top))" -eq 0 ] \
  || { echo "the main window's frame is at ($((x - left)),$((y - top))), not (0,0)"; exit 1; }

# "Frequency Analyses" at (10,260)-(239,295) of the client area, below the menu bar.
menu=$(( $(xwininfo -id "$main" | awk '/Height/ {print $2}') - 440 ))
xdotool mousemove --window "$main" 100 $((menu + 277)) click 1
screen=$(wait_for "Frequency Analyzer")

# Motif hints: flags, functions, decorations. Functions: minimize 8, maximize 16, close 32.
functions_of() {
  local hints
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  read -r flags functions _ <<< "$hints"
  [ $((flags & 1)) -eq 1 ] || { echo "window $1 names no functions ($hints)"; exit 1; }
  echo $((functions & 56))
}
[ "$(functions_of "$main")" -eq 40 ] \
  || { echo "the main window asks for functions $(functions_of "$main"), not minimize and close"; exit 1; }
[ "$(functions_of "$screen")" -eq 0 ] \
  || { echo "the screen asks for functions $(functions_of "$screen") besides moving"; exit 1; }
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowactivate "$main"
sleep 0.5
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
top_window=$(printf '%s\n' $stacking | tail -1)
[ "$((top_window))" -eq "$((screen))" ] \
  || { echo "the main window came in front of the open screen ($stacking)"; exit 1; }
echo "frame at (0,0) with a ${top}-pixel caption; the screen stays in front of the main window"
