#!/usr/bin/env bash
# The record on a full disk: a change that cannot be written is refused whole and says so, the
# store loses nothing and can still be read, and once there is room again the same change goes
# through. Needs a small file system of its own (a 200 KiB tmpfs): root mounts it; where that is not
# allowed (an ordinary user), the test runs again inside a user and mount namespace of its own,
# where the mount is allowed and seen by nothing outside.
#   full_disk_test.sh TARVEX_CLI
set -euo pipefail
cli=$(realpath "$1")
disk=$(mktemp -d)
if ! mount -t tmpfs -o size=200k tmpfs "$disk" 2>/dev/null; then
  rmdir "$disk"
  if [ -z "${TARVEX_FULL_DISK_NAMESPACE:-}" ]; then
    TARVEX_FULL_DISK_NAMESPACE=1 exec unshare --map-root-user --mount "$0" "$cli"
  fi
  echo "FAIL: cannot mount a small file system here, not even in a user and mount namespace"
  exit 1
fi
trap 'umount "$disk"; rmdir "$disk"' EXIT
export XDG_DATA_HOME=$disk/data
fail() { echo "FAIL: $1"; exit 1; }

new=$disk/../tarvex-full-disk-$$.csv
trap 'umount "$disk"; rmdir "$disk"; rm -f "$new"' EXIT
printf 'index,date,card1,card2,card3,card4,card5\r\n387,"Saturday March  1, 1997",1,2,3,4,5\r\n' > "$new"

"$cli" import /dev/null >/dev/null 2>&1 || true  # makes and seeds the store
store=$XDG_DATA_HOME/tarvex/record.sqlite
[ -s "$store" ] || fail "the store was not made"
before=$(sha256sum < "$store")

# Fill the disk to the last byte.
dd if=/dev/zero of="$disk/filler" bs=1k count=1000 >/dev/null 2>&1 || true
status=0
"$cli" import "$new" >/dev/null 2>"$disk/../err-$$" || status=$?
message=$(cat "$disk/../err-$$"); rm -f "$disk/../err-$$"
[ "$status" -eq 1 ] || fail "an import on a full disk exited with $status"
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "the refusal said: $message"
echo "$message" | grep -q "nothing was changed" || fail "the refusal does not say nothing changed: $message"
[ "$(sha256sum < "$store")" = "$before" ] || fail "the store changed on a full disk"
# The refused change leaves the record readable, disk still full.
[ "$("$cli" record | wc -l)" -eq 388 ] || fail "the record cannot be read while the disk is full"

# Room again: the store opens whole and the same import goes through.
rm "$disk/filler"
[ "$("$cli" record | wc -l)" -eq 388 ] || fail "the record is not whole after the disk was full"
"$cli" import "$new" >/dev/null || fail "the import failed once there was room"
[ "$("$cli" record | wc -l)" -eq 389 ] || fail "the imported draw is not there"
echo "a full disk refused the change whole; nothing was lost"
