#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. Tests
# that draw real frames need an X server: without a DISPLAY the suite runs
# under xvfb-run (Mesa's software renderer), told not to reset: an X server
# resets when its last client leaves, and a test that closes its window and
# opens another at that moment finds no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
run=(ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 300)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${run[@]}"
fi
exec "${run[@]}"
