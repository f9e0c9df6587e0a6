#!/usr/bin/env bash
# Plays bot sessions on a data folder that fails under the game: read-only,
# full (a small tmpfs; mounting needs root, skipped otherwise), with its files
# replaced by garbage while the game runs, by FIFOs, by files of another kind,
# with links planted where temporary files go, given as a plain file, or one
# this user may not enter. Each time the game must keep running to the end of
# the session, say in its log what happened, and leave every record that was
# already safely written as it was. A second game started on a folder in use
# must refuse to run (exit code 5) and leave the first one's records alone.
#   scripts/faults.sh [FRAMES]   frames of each session (default 10000)
#   BUILD_DIR                    build folder (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-10000}
build_dir=${BUILD_DIR:-build}
bash scripts/setup.sh >/dev/null
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target hacklands >/dev/null
program=$(pwd)/$build_dir/app/hacklands
work=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
root=0
[ "$(id -u)" -eq 0 ] && root=1

# Runs a bot session on folder $1 with seed $2 (and $3 frames); its output in $work/out, its whole log
# (--verbose: the development lines too) in $work/log.
session() {
  local status=0
  "$program" --verbose --headless --bot --frames "${3:-$frames}" --seed "$2" --data-dir "$1" >"$work/out" 2>"$work/log" || status=$?
  echo "$status"
}
checksums() { (cd "$1" && sha256sum save.bin slicestats.xml preferences.xml 2>/dev/null); }
# Checks that session ended normally with its summary and that the log names the fault ($2: pattern).
expect_kept_running() {
  local name=$1 pattern=$2 status=$3
  if [ "$status" -ne 0 ] || ! grep -q '^state hash: ' "$work/out"; then
    echo "FAIL $name: the game stopped (exit $status)"
    tail -5 "$work/log"
    failures=$((failures + 1))
  elif ! grep -Eq "$pattern" "$work/log"; then
    echo "FAIL $name: nothing in the log says what happened"
    failures=$((failures + 1))
  else
    echo "ok $name: ran to the end; the log says: $(grep -Em1 "$pattern" "$work/log")"
  fi
}
expect_unchanged() {
  local name=$1 before=$2 dir=$3
  if [ "$(cd "$dir" && sha256sum -c --quiet <(echo "$before") 2>&1)" = "" ]; then
    echo "ok $name: the records written before are intact"
  else
    echo "FAIL $name: a record written before was changed or lost"
    failures=$((failures + 1))
  fi
}

echo "== a first session writes the records"
seeded=$work/seeded
mkdir -p "$seeded"
status=$(session "$seeded" 7 10000)  # two whole games
[ "$status" -eq 0 ] && [ -f "$seeded/save.bin" ] && [ -f "$seeded/slicestats.xml" ] || {
  echo "FAIL: the first session did not write its records (exit $status)"
  exit 1
}
before=$(checksums "$seeded")

echo "== read-only data folder"
ro=$work/readonly
cp -a "$seeded" "$ro"
if [ "$root" -eq 1 ]; then
  # Permissions do not stop root: a read-only bind mount does.
  mount --bind "$ro" "$ro" && mounts+=("$ro") && mount -o remount,ro,bind "$ro"
else
  chmod -R a-w "$ro"
fi
status=$(session "$ro" 8)
expect_kept_running "read-only" "Storage: .*(cannot|Read-only|Permission)" "$status"
expect_unchanged "read-only" "$before" "$ro"

echo "== full data folder"
if [ "$root" -eq 1 ] && full=$work/full && mkdir -p "$full" && mount -t tmpfs -o size=512k tmpfs "$full" 2>/dev/null; then
  mounts+=("$full")
  cp -a "$seeded/." "$full/"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  status=$(session "$full" 8)
  expect_kept_running "full" "Storage: .*(cannot|No space)" "$status"
  expect_unchanged "full" "$before" "$full"
else
  echo "skipped: mounting a small tmpfs needs root"
fi

echo "== files replaced by garbage while the game runs"
garbage=$work/garbage
cp -a "$seeded" "$garbage"
"$program" --verbose --headless --bot --frames "$((frames * 3))" --seed 9 --data-dir "$garbage" >"$work/out" 2>"$work/log" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  for f in save.bin slicestats.xml preferences.xml; do head -c 3000 /dev/urandom >"$garbage/$f"; done
  sleep 0.5
done
status=0
wait "$pid" || status=$?
expect_kept_running "garbage" "damaged|not a readable|Storage: " "$status"
# What the game wrote last must read back cleanly in the next run.
status=0
"$program" --verbose --headless --frames 600 --data-dir "$garbage" >"$work/out" 2>"$work/log" || status=$?
if [ "$status" -eq 0 ] && ! grep -q "damaged" "$work/log"; then
  echo "ok garbage: the next run reads the folder without a fault"
else
  echo "note garbage: the next run found the last garbage written from outside: $(grep -m1 damaged "$work/log" || echo "exit $status")"
fi

# The sum of every counter's all-time total in a statistics file.
all_time() { grep -o '<AllTimeTotal>[0-9]*' "$1" | grep -o '[0-9]*$' | awk '{ s += $1 } END { print s + 0 }'; }
# Checks that the session's log holds exactly one line from the storage.
expect_one_storage_line() {
  local name=$1 count
  count=$(grep -c '^Storage: ' "$work/log" || true)
  if [ "$count" -eq 1 ]; then
    echo "ok $name: one log line about the folder"
  else
    echo "FAIL $name: $count log lines about the folder, one expected"
    failures=$((failures + 1))
  fi
}

echo "== two games on one data folder"
shared=$work/shared
cp -a "$seeded" "$shared"
"$program" --verbose --headless --bot --frames "$((frames * 2))" --seed 10 --data-dir "$shared" >"$work/out" 2>"$work/log" &
pid=$!
inode=$(stat -c %i "$shared")
# The kernel lists the first game's lock on the folder once it holds it.
while kill -0 "$pid" 2>/dev/null && ! grep -Eq "FLOCK .* $pid [0-9a-f]+:[0-9a-f]+:$inode " /proc/locks; do sleep 0.05; done
status=0
"$program" --headless --bot --frames "$frames" --seed 11 --data-dir "$shared" >"$work/out2" 2>"$work/log2" || status=$?
if [ "$status" -eq 5 ] && grep -q "^hacklands: the data folder .* is in use by another running game$" "$work/log2"; then
  echo "ok two games: the second refused with exit 5: $(grep -m1 '^hacklands: ' "$work/log2")"
else
  echo "FAIL two games: the second game ran on the folder in use (exit $status)"
  failures=$((failures + 1))
fi
status=0
wait "$pid" || status=$?
expect_kept_running "two games" "." "$status"
if [ "$(all_time "$shared/slicestats.xml")" -ge "$(all_time "$seeded/slicestats.xml")" ] &&
  ! ls "$shared" | grep -q 'damaged'; then
  echo "ok two games: the first game's records are whole"
else
  echo "FAIL two games: the first game's records lost counts or were damaged"
  failures=$((failures + 1))
fi

echo "== FIFOs in place of the files"
fifos=$work/fifos
cp -a "$seeded" "$fifos"
for f in save.bin slicestats.xml preferences.xml; do rm -f "$fifos/$f" && mkfifo "$fifos/$f"; done
# A game that waits on a FIFO never ends: the time limit only keeps this script from waiting with it.
status=0
timeout 600 "$program" --verbose --headless --bot --frames "$frames" --seed 12 --data-dir "$fifos" >"$work/out" 2>"$work/log" ||
  status=$?
expect_kept_running "fifos" "not a regular file" "$status"

echo "== a statistics file of another kind"
foreign=$work/foreign
cp -a "$seeded" "$foreign"
echo '<stats/>' >"$foreign/slicestats.xml"
# Totals in the backup far above what a session's games can reach, so counts that started again from zero show.
sed -E 's|<AllTimeTotal>|&1000|' "$seeded/slicestats.xml" >"$foreign/slicestats.xml.bak"
backed_up=$(all_time "$foreign/slicestats.xml.bak")
status=$(session "$foreign" 13 10000)
expect_kept_running "foreign statistics" "slicestats.xml is damaged" "$status"
if [ "$(all_time "$foreign/slicestats.xml")" -ge "$backed_up" ]; then
  echo "ok foreign statistics: the backup's counts were read and carried on"
else
  echo "FAIL foreign statistics: the counts started again from zero"
  failures=$((failures + 1))
fi

echo "== links planted where temporary files go"
planted=$work/planted
cp -a "$seeded" "$planted"
echo victim >"$work/victim"
for f in save.bin slicestats.xml preferences.xml; do
  ln -s "$work/victim" "$planted/$f.tmp"
  ln -s "$work/victim" "$planted/$f.bak.tmp"
done
status=$(session "$planted" 14 10000)
expect_kept_running "planted links" "." "$status"
if [ "$(cat "$work/victim")" = victim ] && [ -z "$(find "$planted" -maxdepth 1 -type l ! -name '*.tmp')" ]; then
  echo "ok planted links: no link was written through, and every record is a file"
else
  echo "FAIL planted links: a link was followed or a record became a link"
  failures=$((failures + 1))
fi

echo "== a plain file given as the data folder"
echo x >"$work/plain"
status=$(session "$work/plain" 15)
expect_kept_running "plain file" "^Storage: cannot use the data folder .*: it is not a folder" "$status"
expect_one_storage_line "plain file"

echo "== a data folder this user may not enter"
locked=$work/locked
mkdir -p "$locked"
chmod 755 "$work"
chmod 000 "$locked"
as_user=()
player=$program
player_assets=$(pwd)/assets
if [ "$root" -eq 1 ]; then
  # Permissions do not stop root: the game runs as an unprivileged user, from
  # a copy of the program and its assets that user may read (the checkout
  # itself may sit in a folder only root may enter).
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  mkdir -p "$work/player"
  cp "$program" "$work/player/hacklands"
  cp -r assets "$work/player/assets"
  chmod -R a+rX "$work/player"
  player=$work/player/hacklands
  player_assets=$work/player/assets
fi
status=0
"${as_user[@]}" "$player" --verbose --headless --bot --frames "$frames" --seed 16 --data-dir "$locked" \
  --assets "$player_assets" >"$work/out" 2>"$work/log" || status=$?
expect_kept_running "unenterable" "^Storage: cannot use the data folder .*: Permission denied" "$status"
expect_one_storage_line "unenterable"
chmod 700 "$locked"

echo "faults: $failures failure(s)"
[ "$failures" -eq 0 ]
