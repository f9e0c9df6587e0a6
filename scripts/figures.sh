#!/usr/bin/env bash
# Prints every figure the game is held to, in one run, each against its
# target: the performance figures (frame cost headless and drawn, physics
# against raw Bullet, heap allocations per gameplay frame, start-up), the
# determinism of a long bot session, a soak, the fault runs and the
# sanitizers. Ends with a line per step saying whether it met its targets.
#   scripts/figures.sh [SOAK]   soak duration (default 10m; 8h for the full soak)
#   DETERMINISM_FRAMES          frames of each determinism session (default 100000)
#   SANITIZE_FRAMES             frames of the sanitized bot run (default 36000: ten minutes)
#   SKIP_SANITIZE=1             leaves out the sanitizers (a second full build)
#   BUILD_DIR                   build folder of the plain build (default: build)
set -uo pipefail
cd "$(dirname "$0")/.."
soak=${1:-10m}
results=()

step() {
  local name=$1
  shift
  echo
  echo "######## $name"
  if "$@"; then results+=("$name: ok"); else results+=("$name: FAILED (exit $?)"); fi
}

# perf.sh marks a figure over its target with "OVER TARGET"; the step fails then.
perf() {
  local out
  out=$(mktemp)
  bash scripts/perf.sh | tee "$out"
  ! grep -q "OVER TARGET" "$out"
}

step "performance" perf
step "determinism, ${DETERMINISM_FRAMES:-100000} frames twice" bash scripts/soak.sh --determinism "${DETERMINISM_FRAMES:-100000}"
step "soak, $soak" bash scripts/soak.sh "$soak"
step "faults" bash scripts/faults.sh
if [ "${SKIP_SANITIZE:-0}" = "1" ]; then
  results+=("sanitizers: left out (SKIP_SANITIZE=1)")
else
  step "sanitizers" bash scripts/sanitize.sh "${SANITIZE_FRAMES:-36000}"
fi

echo
echo "######## summary"
printf '%s\n' "${results[@]}"
! printf '%s\n' "${results[@]}" | grep -q FAILED
