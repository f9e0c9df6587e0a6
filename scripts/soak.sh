#!/usr/bin/env bash
# Lets the autoplay bot play headless for DURATION and reports the games
# played, the crashes (must be 0), the resident memory growth per hour
# (target <= 1 MB) and the worst frame. The bot plays in sessions of
# SESSION_FRAMES frames, each a fresh process on the same data folder, so
# that saves and statistics accumulate as for a player; memory is sampled
# every few seconds inside each session.
#   scripts/soak.sh DURATION              e.g. 8h, 30m, 90s (default 5m)
#   scripts/soak.sh --determinism [N]     two bot sessions of N frames (default 100000) with one seed must
#                                         end in the same summary and state hash
#   BUILD_DIR  build folder (default: build)   SESSION_FRAMES  frames per session (default 216000: one hour)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
bash scripts/setup.sh >/dev/null
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target hacklands >/dev/null
program=$build_dir/app/hacklands
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = "--determinism" ]; then
  frames=${2:-100000}
  for run in 1 2; do
    echo "== bot session $run: $frames frames, seed 7"
    "$program" --headless --bot --frames "$frames" --seed 7 --data-dir "$work/data$run" 2>/dev/null |
      grep -v '^frame cost:' >"$work/summary$run"
    grep -E '^(games played|state hash)' "$work/summary$run"
  done
  if cmp -s "$work/summary1" "$work/summary2"; then
    echo "determinism: the two sessions agree"
    exit 0
  fi
  echo "determinism: the sessions differ"
  diff "$work/summary1" "$work/summary2" || true
  exit 1
fi

to_seconds() {
  case $1 in
    *h) echo $((${1%h} * 3600)) ;; *m) echo $((${1%m} * 60)) ;; *s) echo "${1%s}" ;; *) echo "$1" ;;
  esac
}
duration=$(to_seconds "${1:-5m}")
session_frames=${SESSION_FRAMES:-216000}
end=$(($(date +%s) + duration))
games=0 crashes=0 sessions=0 worst=0
samples=$work/rss  # seconds since the session's start, resident kB
echo "== soak for ${duration}s, sessions of $session_frames frames"
while [ "$(date +%s)" -lt "$end" ]; do
  sessions=$((sessions + 1))
  "$program" --headless --bot --frames "$session_frames" --seed "$sessions" --data-dir "$work/data" \
    >"$work/out" 2>"$work/err" &
  pid=$!
  started=$(date +%s)
  : >"$samples"
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(($(date +%s) - started)) $rss" >>"$samples"
    if [ "$(date +%s)" -ge "$end" ]; then kill -INT "$pid" 2>/dev/null || true; fi
    sleep 1
  done
  status=0
  wait "$pid" || status=$?
  if [ "$(date +%s)" -ge "$end" ] && [ "$status" -ne 0 ] && ! grep -q '^state hash' "$work/out"; then
    # Stopped by the clock before the session could finish: its memory samples still count.
    :
  elif [ "$status" -ne 0 ]; then
    crashes=$((crashes + 1))
    echo "session $sessions crashed (exit $status); last lines of its log:"
    tail -5 "$work/err"
  fi
  played=$(sed -n 's/^games played: //p' "$work/out")
  games=$((games + ${played:-0}))
  w=$(sed -n 's/.*worst \([0-9.]*\) ms.*/\1/p' "$work/out")
  [ -n "$w" ] && worst=$(python3 -c "print(max($worst, $w))")
  # Growth per hour of play: a line fitted through the samples of the session's
  # last three quarters (start-up and warming pools left out), its wall-clock
  # slope scaled by how much play a wall second holds (the clock is simulated).
  frames=$(sed -n 's/^frames: //p' "$work/out")
  python3 - "$samples" "$sessions" "${frames:-0}" "$(($(date +%s) - started))" <<'PY'
import sys
rows = [tuple(map(float, l.split())) for l in open(sys.argv[1]) if l.strip()]
frames, wall = float(sys.argv[3]), max(float(sys.argv[4]), 1.0)
rows = rows[len(rows) // 4:]
if len(rows) >= 3 and frames > 0:
    n = len(rows); mx = sum(r[0] for r in rows) / n; my = sum(r[1] for r in rows) / n
    sxx = sum((r[0] - mx) ** 2 for r in rows)
    slope = sum((r[0] - mx) * (r[1] - my) for r in rows) / sxx if sxx else 0  # kB per wall second
    play_per_wall = frames / 60.0 / wall
    print(f"session {sys.argv[2]}: {frames / 60:.0f} s of play, resident {rows[0][1] / 1024:.1f} -> "
          f"{rows[-1][1] / 1024:.1f} MB, growth {slope / play_per_wall * 3600 / 1024:.2f} MB per hour of play")
else:
    print(f"session {sys.argv[2]}: too short to measure memory growth")
PY
done
echo "games played: $games"
echo "sessions: $sessions"
echo "crashes: $crashes"
echo "worst frame: $worst ms"
[ "$crashes" -eq 0 ]
