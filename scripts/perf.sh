#!/usr/bin/env bash
# Prints every performance figure of the game in one run, against its target:
#   gameplay frame headless, busiest wave of each mode   median <= 2 ms, p99 <= 4 ms
#     the frame's median over its physics phase's median   <= 1.5
#     ragdoll joint error (anchor gap) in those frames     p99 < 10 mm, worst < 30 mm
#   the same frames drawn through OpenGL (under Xvfb without a screen)
#   a drawn frame with 10 zombies on screen, CPU outside the GL driver   median <= 2 ms, p99 <= 4 ms,
#                                                         0 allocations per frame in the game's code
#   physics of the engine layer vs raw Bullet, 10, 30 and 100 ragdolls flying and piled
#                                                         within 5 %, 0 allocations per frame in both worlds
#   heap allocations per gameplay frame once warm         0 over 10,000 frames (every allocator counted)
# The machine may be shared: each figure is printed with the load at the time (uptime).
#   start-up to the main menu                             <= 500 ms, <= 150 MB resident
#   worst frame of a 30-minute bot run (108,000 frames)   <= 16 ms; the frames a game ends in apart
# A figure whose machinery is missing prints "not available yet".
#   BUILD_DIR   build folder (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
bash scripts/setup.sh >/dev/null
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target hacklands bench_frame bench_drawnframe bench_physics >/dev/null
program=$build_dir/app/hacklands
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HACKLANDS_SOURCE_DIR=$(pwd)

# Runs a benchmark program with a filter and prints one line per benchmark:
# name followed by its counters as key=value. Flags in bench_flags go to the
# benchmark program; what follows the filter runs it (xvfb-run, say).
bench_flags=()
bench_lines() {
  local program=$1 filter=$2 out=$work/bench.json
  shift 2
  "$@" "$program" --benchmark_filter="$filter" "${bench_flags[@]}" --benchmark_format=json --benchmark_out="$out" \
    --benchmark_out_format=json >/dev/null 2>"$work/bench.err" || true
  python3 - "$out" <<'PY'
import json, sys
try:
    data = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    sys.exit(0)
for b in data.get("benchmarks", []):
    if b.get("error_occurred"):
        print(b["name"], "error=" + b.get("error_message", "").replace(" ", "_"))
        continue
    extra = {k: v for k, v in b.items() if isinstance(v, (int, float)) and k not in ("iterations", "repetitions",
             "repetition_index", "threads", "family_index", "per_family_instance_index", "cpu_time")}
    print(b["name"], " ".join(f"{k}={v:.0f}" if k.startswith("allocs_") and k != "allocs_per_frame" else f"{k}={v:.4g}"
                              for k, v in extra.items()))
PY
}
counter() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }
load() { echo "load $(uptime | sed 's/.*load average: //')"; }
verdict() { python3 -c "import sys; print('ok' if float(sys.argv[1]) <= float(sys.argv[2]) else 'OVER TARGET')" "$1" "$2"; }
below() { python3 -c "import sys; print('ok' if float(sys.argv[1]) < float(sys.argv[2]) else 'OVER TARGET')" "$1" "$2"; }

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(free -g | awk '/Mem:/ {print $2}') GB"

echo "== gameplay frame, headless (10,000 frames per mode)"
allocs_total=0
while read -r name rest; do
  [ -n "$name" ] || continue
  mode=classic; [[ $name == *clown:1* ]] && mode=clown
  if [[ $rest == error=* ]]; then echo "$mode: ${rest#error=}"; continue; fi
  median=$(counter median_ms " $rest"); p99=$(counter p99_ms " $rest"); worst=$(counter worst_ms " $rest")
  allocs=$(counter allocs_total " $rest"); cold=$(counter allocs_after_restarts " $rest")
  echo "$mode: median $median ms ($(verdict "$median" 2)), p99 $p99 ms ($(verdict "$p99" 4)), worst $worst ms; $(load)"
  echo "$mode: heap allocations in warm frames $allocs, $(counter allocs_per_frame " $rest") per frame ($(verdict "$allocs" 0)); in the frames after a game restart $cold"
  ratio=$(counter frame_over_physics " $rest"); jp99=$(counter joint_error_p99_mm " $rest"); jworst=$(counter joint_error_worst_mm " $rest")
  echo "$mode: frame over its physics phase $ratio x ($(verdict "$ratio" 1.5)), physics phase median $(counter physics_median_ms " $rest") ms"
  echo "$mode: ragdoll joint error p99 $jp99 mm ($(below "$jp99" 10)), worst $jworst mm ($(below "$jworst" 30))"
done < <(bench_lines "$build_dir/bench/bench_frame" 'rendered:0')

echo "== gameplay frame, drawn (1,500 frames per mode)"
xvfb=()
if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null; then xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24"); else echo "not available yet: no display and no xvfb-run"; fi
fi
if [ -n "${DISPLAY:-}" ] || [ ${#xvfb[@]} -gt 0 ]; then
  while read -r name rest; do
    [ -n "$name" ] || continue
    mode=classic; [[ $name == *clown:1* ]] && mode=clown
    if [[ $rest == error=* ]]; then echo "$mode: not available: ${rest#error=}"; continue; fi
    echo "$mode: median $(counter median_ms " $rest") ms, p99 $(counter p99_ms " $rest") ms, worst $(counter worst_ms " $rest") ms"
  done < <(bench_lines "$build_dir/bench/bench_frame" 'rendered:1' "${xvfb[@]}")
fi

echo "== drawn frame, 10 zombies on screen: the game's CPU time outside the GL driver (1,000 frames)"
# Time inside GL functions and the buffer swap is measured around each call
# and taken out; allocations inside them and on the driver's threads are listed apart.
if [ -n "${DISPLAY:-}" ] || [ ${#xvfb[@]} -gt 0 ]; then
  while read -r name rest; do
    [ -n "$name" ] || continue
    if [[ $rest == error=* ]]; then echo "not available: ${rest#error=}"; continue; fi
    median=$(counter game_median_ms " $rest"); p99=$(counter game_p99_ms " $rest")
    allocs=$(counter game_allocs_per_frame " $rest")
    echo "game: median $median ms ($(verdict "$median" 2)), p99 $p99 ms ($(verdict "$p99" 4)); allocations per frame $allocs ($(verdict "$allocs" 0)); $(load)"
    echo "driver (apart): median $(counter driver_median_ms " $rest") ms, $(counter driver_calls_per_frame " $rest") calls and $(counter driver_allocs_per_frame " $rest") allocations per frame"
  done < <(bench_lines "$build_dir/bench/bench_drawnframe" 'DrawnFrame' "${xvfb[@]}")
fi

echo "== physics frame with ragdolls: engine layer and raw Bullet stepping the same bodies, in one run"
# Frame times: five rounds of each, in random order, a figure the median of
# the rounds' medians.
bench_flags=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
  --benchmark_report_aggregates_only=true)
declare -A engine_median=() raw_median=() reported=()
while read -r name rest; do
  [ -n "$name" ] || continue
  if [[ $rest == error=* ]]; then
    [ -z "${reported[$name]:-}" ] || continue
    reported[$name]=1
  elif [[ $name == *_median ]]; then
    name=${name%_median}
  else
    continue
  fi
  dolls=${name#*/}; dolls=${dolls%%/*}
  world="engine layer"; [[ $name == *RawBullet* ]] && world="raw Bullet"
  if [[ $rest == error=* ]]; then echo "$world, $dolls ragdolls: ${rest#error=}"; continue; fi
  median=$(counter median_us " $rest")
  if [[ $world == raw* ]]; then raw_median[$dolls]=$median; else engine_median[$dolls]=$median; fi
  echo "$world, $dolls ragdolls: median $median us, p99 $(counter p99_us " $rest") us, allocations per frame $(counter allocs_per_frame " $rest")"
done < <(bench_lines "$build_dir/bench/bench_physics" 'FrameWithRagdolls')
bench_flags=()
for dolls in $(printf '%s\n' "${!engine_median[@]}" | sort -n); do
  if [ -z "${raw_median[$dolls]:-}" ]; then echo "engine layer vs raw Bullet, $dolls ragdolls: no raw-Bullet figure"; continue; fi
  ratio=$(python3 -c "import sys; print(f'{float(sys.argv[1]) / float(sys.argv[2]):.3f}')" "${engine_median[$dolls]}" "${raw_median[$dolls]}")
  echo "engine layer / raw Bullet, $dolls ragdolls, from the frame times: $ratio x"
done
# The verdict: the two worlds taking turns in one loop (one launch flying, ten
# seconds of piling up in legs of 100 frames), so that load on a shared machine
# meets both alike; the median over three runs, each in a process of its own
# (where the heap lands moves a run's figure by a percent or two), with their
# spread, and each run's allocations against their target.
declare -A turn_ratios=() turn_rest=()
for run in 1 2 3; do
  while read -r name rest; do
    [ -n "$name" ] || continue
    dolls=$(sed -n 's/.*dolls:\([0-9]*\).*/\1/p' <<<"$name")
    scene=flying; [[ $name == *piled:1* ]] && scene=piled
    key="$dolls ragdolls $scene"
    if [[ $rest == error=* ]]; then turn_ratios[$key]="error ${rest#error=}"; continue; fi
    turn_ratios[$key]+="$(counter ratio " $rest") "
    engine_allocs=$(counter engine_allocs_per_frame " $rest"); raw_allocs=$(counter raw_allocs_per_frame " $rest")
    turn_rest[$key]+="run $run: allocations per frame engine $engine_allocs ($(verdict "$engine_allocs" 0)), raw $raw_allocs ($(verdict "$raw_allocs" 0)); bodies awake at the end engine $(counter engine_awake " $rest"), raw $(counter raw_awake " $rest"); $(load)
    "
  done < <(bench_lines "$build_dir/bench/bench_physics" 'EngineOverRawBullet')
done
for key in $(printf '%s\n' "${!turn_ratios[@]}" | sort -n | tr ' ' '_'); do
  key=${key//_/ }
  if [[ ${turn_ratios[$key]} == error* ]]; then echo "engine layer / raw Bullet, $key: ${turn_ratios[$key]#error }"; continue; fi
  read -r ratio spread runs < <(python3 -c "import sys, statistics; r = [float(x) for x in sys.argv[1:]]; print(f'{statistics.median(r):.3f}', f'{max(r) - min(r):.3f}', ' '.join(f'{x:.3f}' for x in r))" ${turn_ratios[$key]})
  echo "engine layer / raw Bullet, $key, in turns: $ratio x (target <= 1.05: $(verdict "$ratio" 1.05)); runs $runs (spread $spread)"
  echo "    ${turn_rest[$key]%$'\n    '}"
done

echo "== start-up"
# The splash hands over to the main menu after 440 frames of its own
# animation; headless, those frames run on the fake clock, so the wall time
# is the engine's cost of getting there.
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "%e %M" -o "$work/time" "$program" --headless --frames 441 --data-dir "$work/data" >/dev/null 2>&1
  read -r seconds kb <"$work/time"
  ms=$(python3 -c "print(round(float('$seconds') * 1000))")
  mb=$(python3 -c "print(round($kb / 1024, 1))")
  echo "headless to the main menu: $ms ms ($(verdict "$ms" 500)), peak resident $mb MB ($(verdict "$mb" 150))"
  run=("$program" --frames 1 --screenshot "$work/first.png" --data-dir "$work/data")
  [ -n "${DISPLAY:-}" ] || run=("${xvfb[@]}" "${run[@]}")
  if [ -n "${DISPLAY:-}" ] || [ ${#xvfb[@]} -gt 0 ]; then
    if /usr/bin/time -f "%e %M" -o "$work/time" "${run[@]}" >/dev/null 2>&1; then
      read -r seconds kb <"$work/time"
      echo "windowed to the first frame on screen (Xvfb start included when used): $(python3 -c "print(round(float('$seconds') * 1000))") ms, peak resident $(python3 -c "print(round($kb / 1024, 1))") MB"
    else
      echo "windowed start-up: not available (the window could not be opened)"
    fi
  fi
else
  echo "not available: /usr/bin/time is missing (Debian package time)"
fi

echo "== saving off the frame: a 30-minute bot session"
# 108,000 headless frames with the bot, its records written to a data folder
# on the disk (not the temporary one, which may live in memory): the worst
# frame of the session, and apart the frames a game ended in, which hand the
# record, the statistics and the leaderboard's game to the background writer.
# BOT_DATA_DIR chooses the folder (default: a fresh one in the build folder).
bot_data=${BOT_DATA_DIR:-$build_dir/perf-bot-data}
rm -rf "$bot_data"
line=$("$program" --headless --bot --frames 108000 --seed 1 --data-dir "$bot_data" | grep '^frame cost:' || true)
rm -rf "$bot_data"
if [ -z "$line" ]; then
  echo "not available: the bot session printed no frame costs"
else
  worst=$(sed -n 's/.*, worst \([0-9.]*\) ms;.*/\1/p; s/.*, worst \([0-9.]*\) ms$/\1/p' <<<"$line" | head -1)
  over=$(sed -n 's/.*game-over frames median \([0-9.]*\) ms, worst \([0-9.]*\) ms.*/median \1 ms, worst \2 ms/p' <<<"$line")
  echo "worst frame of 108,000: $worst ms ($(verdict "$worst" 16)); frames a game ended in: ${over:-none}; $(load)"
fi
