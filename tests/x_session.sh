# Sourced by the tests that run the real program on an X server. Runs the calling script again on
# an X server of its own (own_x_server.sh, with the same arguments), puts the program on the X
# server whatever platform the other tests use, and gives it a runtime and a data directory of its own under $runtime, so
# that it never meets the lock or the record of the one running the tests. The caller removes
# $runtime in its exit trap.
if [ -z "${SMOKE_UNDER_XVFB:-}" ]; then
  exec env SMOKE_UNDER_XVFB=1 "$(dirname "$0")/own_x_server.sh" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
export XDG_DATA_HOME=$runtime/data
