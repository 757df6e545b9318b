#!/usr/bin/env bash
# The real program as a screen reader meets it: on an X server and a session bus of their own, with
# Qt's accessibility bridge on, read and driven through AT-SPI and the keyboard alone
# (check_atspi.py), against what tarvex-cli prints for the same record.
set -euo pipefail
tarvex=$(realpath "$1")
cli=$(realpath "$2")
. "$(dirname "$0")/x_session.sh"
# The session bus, and the accessibility bus it starts, see this test's own X server and runtime
# directory: tests that run at the same time never share a bus.
if [ -z "${ATSPI_SESSION_BUS:-}" ]; then
  status=0
  env ATSPI_SESSION_BUS=1 dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$runtime"' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The bridge's own python, whatever python comes first on the path.
python=/usr/bin/python3

openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$python" "$(dirname "$0")/check_atspi.py" "$tarvex" "$cli"
