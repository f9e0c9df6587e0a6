#!/usr/bin/env bash
# Configures and builds the game, its tests and benchmarks.
#   BUILD_DIR  build folder (default: build)
#   WERROR=1   treat warnings as errors
#   JOBS       parallel compile jobs (default: all cores)
#   UNITY=1    compile each library's sources in a few batches (a from-scratch build in a fraction of the time)
#   DEBUG_INFO=lines  debug information of line tables only (-g1): half the compile time, and stacks still
#                     name their files and lines
# Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
werror=OFF
[ "${WERROR:-0}" = "1" ] && werror=ON
unity=OFF
[ "${UNITY:-0}" = "1" ] && unity=ON
flags=()
[ "${DEBUG_INFO:-}" = "lines" ] && flags+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
cmake -S . -B "$build_dir" -G Ninja -DHACKLANDS_WERROR="$werror" -DCMAKE_UNITY_BUILD="$unity" "${flags[@]}" "$@" >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}"
