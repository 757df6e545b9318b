#!/usr/bin/env bash
# The events an assistive technology is told of (the AccessibilityEvents tests of the shell tests):
# Qt hands them on only while its accessibility bridge is on, so the tests run on an X server and a
# session bus of their own with the accessibility bus started, and fail where they were skipped.
set -euo pipefail
tests=$(realpath "$1")
. "$(dirname "$0")/x_session.sh"
if [ -z "${ATSPI_SESSION_BUS:-}" ]; then
  status=0
  env ATSPI_SESSION_BUS=1 dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi
launcher=/usr/libexec/at-spi-bus-launcher
"$launcher" &
bus=$!
trap 'kill "$bus" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' &&
    break
  sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
output=$(TARVEX_TEST_PLATFORM=xcb "$tests" --gtest_filter='AccessibilityEvents.*' 2>&1) || {
  printf '%s\n' "$output"
  exit 1
}
printf '%s\n' "$output"
if grep -q '\[  SKIPPED \]' <<<"$output"; then
  echo "skipped: Qt's accessibility bridge did not come on" >&2
  exit 1
fi
