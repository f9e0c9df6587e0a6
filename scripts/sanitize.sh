#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan, runs the whole test suite, then a
# sanitized headless game played by the autoplay bot. Any sanitizer report
# fails the run.
#   scripts/sanitize.sh [FRAMES]   frames of the headless game (default 7200: two minutes at 60 fps)
#   BUILD_DIR                      build folder (default: build-asan)
#   SANITIZE_EXCLUDE               a ctest -E pattern of tests to leave out (e.g. the long bot sessions)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-7200}
build_dir=${BUILD_DIR:-build-asan}
root=$(pwd)

bash scripts/setup.sh >/dev/null
# Benchmarks measure speed, which a sanitized build cannot show: left out to
# keep the build short, as is -O2 (-O1 keeps the stacks exact) and full debug
# information (a report's stack needs only the line tables of -g1, which
# compile in half the time). Warnings are not errors here: the instrumentation
# makes GCC warn of overflows and uninitialized values that are not, and the
# plain build checks warnings.
unity=OFF
[ "${UNITY:-0}" = "1" ] && unity=ON
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_UNITY_BUILD="$unity" -DHACKLANDS_SANITIZE=ON -DHACKLANDS_WERROR=OFF -DHACKLANDS_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS= >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

# Every report stops the program with a non-zero exit; leaks inside the
# system's graphics and desktop-bus start-up are suppressed by name.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:print_stacktrace=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# Mesa's software driver is unloaded before the leak check runs, which leaves
# its leaks without a module name to suppress them by: loaded up front, it stays.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1 || true)
if [ -n "$driver" ]; then
  export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi

# The long bot session of the determinism test is shortened to about two games.
export HACKLANDS_DETERMINISM_FRAMES=${HACKLANDS_DETERMINISM_FRAMES:-8000}
run_tests=(ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 900)
[ -n "${SANITIZE_EXCLUDE:-}" ] && run_tests+=(-E "$SANITIZE_EXCLUDE")
echo "== sanitized tests"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${run_tests[@]}"
else
  "${run_tests[@]}"
fi

echo "== sanitized headless game, $frames frames"
bot=()
"$build_dir/app/hacklands" --help | grep -q -- '--bot' && bot=(--bot)
data=$(mktemp -d)
trap 'rm -rf "$data" "$data.out"' EXIT
"$build_dir/app/hacklands" --headless "${bot[@]}" --frames "$frames" --seed 1 --data-dir "$data" | tee "$data.out"
# A bot that never gets through a game leaves most of the game unchecked.
if grep -q '^games played: 0$' "$data.out"; then
  echo "sanitize: the bot finished no game in $frames frames: little of the play was checked"
fi
rm -f "$data.out"
echo "sanitize: no reports"
