#!/usr/bin/env bash
# A full disk at start-up costs no progress: the store is read, left as it is (no copy set
# aside), the trouble is said in the log, and once space is back every value is still there; a
# read-only mount the same.
# Needs a small file system of its own: a tmpfs, which only a privileged user may mount.
. "$(dirname "$0")/harness.sh"

disk="$work/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=1m tmpfs "$disk" 2>"$work/mount.err"; then
  echo "SKIP: cannot mount a small tmpfs here ($(head -c 200 "$work/mount.err")), so no full disk to test"
  exit 0
fi
trap 'umount "$disk" 2>/dev/null; rm -rf "$work"' EXIT
data="$disk/data"

cat >"$work/progress.script" <<'SCRIPT'
scene MainMenu
frames 2
pref-set MyCoins 4321
pref-set LevelUnlocked 5
pref-set Taxi2Unlocked 1
SCRIPT
cat >"$work/check.script" <<'SCRIPT'
scene MainMenu
frames 2
expect-pref MyCoins 4321
expect-pref LevelUnlocked 5
expect-pref Taxi2Unlocked 1
expect-pref IsFirstTimeUser 1
SCRIPT
{
  cat "$work/check.script"
  echo 'expect-log "the file is left as it is"'
  echo 'expect-log "Toast: Progress cannot be saved right now"'
} >"$work/full.script"

"$bin" --headless --data-dir "$data" --script "$work/progress.script" >"$work/progress.out" 2>&1 \
  || fail "saving the progress: $(cat "$work/progress.out")"

# Fill the disk to the last block.
dd if=/dev/zero of="$disk/filler" bs=4k >/dev/null 2>&1
head -c 4096 /dev/zero >"$disk/filler-tail" 2>/dev/null
[ "$(df --output=avail "$disk" | tail -1)" -eq 0 ] || fail "the disk did not fill up"

"$bin" --headless --data-dir "$data" --log --script "$work/full.script" >"$work/full.out" 2>&1 \
  || fail "on a full disk: $(grep -v '^\[info\]' "$work/full.out" | tail -5)"
grep -q "^\[error\] Settings file $data/settings.db: it cannot be opened for writing" "$work/full.out" \
  || fail "no line saying the store cannot be written: $(grep '^\[error\]' "$work/full.out")"
ls "$data" | grep -q corrupt && fail "a copy was set aside on a full disk: $(ls "$data")"

rm -f "$disk/filler" "$disk/filler-tail"

# A read-only mount: read all the same, left alone.
if mount -o remount,ro "$disk" 2>/dev/null; then
  "$bin" --headless --data-dir "$data" --log --script "$work/full.script" >"$work/ro.out" 2>&1 \
    || fail "on a read-only mount: $(grep -v '^\[info\]' "$work/ro.out" | tail -5) $(grep '^\[error\]' "$work/ro.out")"
  mount -o remount,rw "$disk" || fail "the disk cannot be made writable again"
else
  echo "SKIP: the tmpfs cannot be remounted read-only, so that case is not tested"
fi
ls "$data" | grep -q corrupt && fail "a copy was set aside on a read-only mount: $(ls "$data")"
"$bin" --headless --data-dir "$data" --script "$work/check.script" >"$work/after.out" 2>&1 \
  || fail "once space is back: $(cat "$work/after.out")"

exit $((failures > 0))
