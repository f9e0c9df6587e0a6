#!/usr/bin/env bash
# How a game feels at a few skills of the autoplay bot: for each skill, one
# headless session per seed, of which the first classic and the first clown
# game count (later games would favour the short ones). Prints a table per
# skill and mode: games, the median, shortest and longest play time (from the
# end of the count-down to the game over), the median score and the share of
# games that reached the multiplier x2.
#   scripts/balance.sh [SEEDS]   seeds 1 to SEEDS per skill (default 20)
#   SKILLS     bot skills (default "0.5 0.8 0.95")
#   FRAMES     frames of each session (default 27000: seven and a half minutes, room for both games)
#   JOBS       sessions run at once (default: half the processors, at most 8)
#   BUILD_DIR  build folder (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-20}
skills=${SKILLS:-0.5 0.8 0.95}
frames=${FRAMES:-27000}
jobs=${JOBS:-$(($(nproc) / 2 > 8 ? 8 : ($(nproc) / 2 > 0 ? $(nproc) / 2 : 1)))}
build_dir=${BUILD_DIR:-build}
program=$build_dir/app/hacklands
[ -x "$program" ] || cmake --build "$build_dir" --target hacklands >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

session() {  # skill seed
  mkdir -p "$work/data-$1-$2"
  "$program" --headless --bot --bot-skill "$1" --seed "$2" --frames "$frames" --data-dir "$work/data-$1-$2" \
    2>/dev/null >"$work/out-$1-$2"
}
export -f session
export program frames work
for skill in $skills; do
  for seed in $(seq 1 "$seeds"); do echo "$skill $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'session "$@"' _

# One line per counted game: skill mode played-seconds score top-multiplier.
for skill in $skills; do
  for seed in $(seq 1 "$seeds"); do
    awk -v skill="$skill" '
      /^game [0-9]+: / { mode = $3; sub(",", "", mode); score = $5; sub(",", "", score) }
      /^  played / && !(mode in seen) {
        seen[mode] = 1
        for (i = 1; i < NF; i++) if ($i == "multiplier") top = $(i + 1)
        sub("x", "", top); sub(",", "", top)
        print skill, mode, $2, score, top
      }' "$work/out-$skill-$seed"
  done
done >"$work/games"

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%.1f\n", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "seeds 1-$seeds, $frames frames a session"
echo
echo "| skill | mode | games | median s | min s | max s | median score | reached x2 |"
echo "|---|---|---|---|---|---|---|---|"
for skill in $skills; do
  for mode in Classic Clown; do
    awk -v s="$skill" -v m="$mode" '$1 == s && $2 == m' "$work/games" >"$work/group"
    games=$(wc -l <"$work/group")
    if [ "$games" -eq 0 ]; then
      echo "| $skill | $mode | 0 | - | - | - | - | - |"
      continue
    fi
    played=$(awk '{ print $3 }' "$work/group" | median)
    least=$(awk '{ print $3 }' "$work/group" | sort -n | head -1)
    most=$(awk '{ print $3 }' "$work/group" | sort -n | tail -1)
    score=$(awk '{ print $4 }' "$work/group" | median)
    x2=$(awk '$5 >= 2 { n++ } END { printf "%d %%", 100 * n / NR }' "$work/group")
    echo "| $skill | $mode | $games | $played | $least | $most | $score | $x2 |"
  done
done
