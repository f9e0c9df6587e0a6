#!/usr/bin/env bash
# Shows where a benchmark allocates inside its measured frames:
#   scripts/alloc-sites.sh build/bench/bench_frame --benchmark_filter='rendered:0'
# Runs the program with BENCH_ALLOC_SITES=1 and turns the call stacks its
# counting allocator prints at exit into function names and source lines.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BENCHMARK [ARGS...]" >&2; exit 2; }
log=$(mktemp)
trap 'rm -rf "$log"' EXIT
BENCH_ALLOC_SITES=1 "$@" >/dev/null 2>"$log" || true
sed -n '/^== allocation sites/,$p' "$log" | while IFS= read -r line; do
  case $line in
    "  "*+0x*)
      module=${line%+0x*}; module=${module#  }; offset=0x${line##*+0x}
      # The game's own frames only: the library's allocator and the benchmark harness say nothing.
      addr2line -C -f -i -p -e "$module" "$offset" 2>/dev/null | grep -v -e '/usr/include' -e '??' -e '^ *(inlined by) ForEach' \
        | sed -e 's/^ *(inlined by) /  /' -e 's/^/    /' -e "s#$(pwd)/##" -e 's/(\(.\{60\}\).*) at/(\1...) at/' | head -2 || true ;;
    *) echo "$line" ;;
  esac
done
