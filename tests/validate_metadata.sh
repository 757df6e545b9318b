#!/usr/bin/env bash
# Validates the desktop entry or the AppStream metainfo with Debian's own validator, and fails on
# any remark it makes, hints and warnings included. Skips (status 77) only when the validator is
# not installed.
#   validate_metadata.sh desktop FILE | metainfo FILE
set -uo pipefail
kind=$1
file=$2
case $kind in
  desktop) tool=desktop-file-validate package=desktop-file-utils ;;
  metainfo) tool=appstreamcli package=appstream ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null; then
  echo "SKIPPED: $tool is not installed (Debian package $package; scripts/setup installs it)"
  exit 77
fi
if [ "$kind" = desktop ]; then
  out=$(desktop-file-validate "$file" 2>&1)
  status=$?
  # It reports hints and warnings with status 0.
  [ -z "$out" ] || status=1
else
  # Every remark fails, pedantic ones included: they come with status 0.
  out=$(appstreamcli validate --pedantic --no-net --no-color "$file" 2>&1)
  status=$?
  ! grep -qE '^[EWIP]: ' <<< "$out" || status=1
fi
[ -z "$out" ] || echo "$out"
[ "$status" -eq 0 ] && echo "$file: valid"
exit "$status"
