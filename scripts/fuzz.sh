#!/usr/bin/env bash
# Builds the fuzzers of the file loaders, of the board server's request
# parsers and of a recorded game's start with clang in build-fuzz and runs
# them side by side for SECONDS (default 60). Exits non-zero when a fuzzer finds a crash, a leak or a
# hang; the input that caused it is left in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHACKLANDS_FUZZERS=ON -DHACKLANDS_TESTS=OFF -DHACKLANDS_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
ninja -C "$build" fuzz_saverecord fuzz_slicestats fuzz_boardrequest fuzz_gamestart

mkdir -p "$build/artifacts"
# The fuzzers run side by side, each on one core, each logging to a file of its own.
names=()
pids=()
for pair in saverecord:record slicestats:stats boardrequest:board gamestart:game; do
  name=${pair%%:*}
  seeds=fuzz/corpus/${pair##*:}
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "== fuzz_$name for ${seconds}s"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 "$corpus" "$seeds" >"$build/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz_${names[$i]}: $(grep -a -m1 -o 'Done [0-9]* runs.*' "$build/${names[$i]}.log" || echo done)"
  else
    echo "fuzz_${names[$i]} FAILED:"
    tail -n 40 "$build/${names[$i]}.log"
    status=1
  fi
done
exit $status
