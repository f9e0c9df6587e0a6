#!/usr/bin/env bash
# Draws the record's pictures of the zombies into docs/pictures/: for each
# scene (the graveyard with the classic zombie, the circus with the clown) and
# each window size (540 x 960 and 1080 x 1920), one contact sheet of six
# shots: intact, head cut, arm cut, torso cut, green blood, blood hidden.
# Runs under Xvfb when no display is set. The pictures repeat exactly on the
# same machine (fixed seeds and frame times).
#   BUILD_DIR   build folder (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake --build "$build_dir" --target zombie_pictures >/dev/null
out=docs/pictures
mkdir -p "$out"
run() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1080x1920x24" "$@"; fi
}
for size in "540 960" "1080 1920"; do
  # shellcheck disable=SC2086
  run "$build_dir/app/zombie_pictures" "$out" $size
done
