#!/usr/bin/env bash
# Checks the browser build (scripts/web.sh builds it) in headless Chromium:
# serves build-web/site on 127.0.0.1, plays it by touch and checks what a
# player would see. Screenshots go to the folder given as the first argument
# (default build-web/shots). Exits non-zero when any check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${WEB_BUILD_DIR:-build-web}
shots=${1:-$out/shots}
if [ ! -f "$out/site/hacklands.wasm" ]; then
  echo "web-test: no browser build in $out/site (run scripts/web.sh first)" >&2
  exit 2
fi
[ -d web/node_modules/puppeteer-core ] || (cd web && npm ci --silent --no-audit --no-fund >/dev/null)

# What a first visit downloads, compressed as a web server would send it.
total=0
for f in index.html hacklands.js hacklands.wasm hacklands.data; do
  size=$(gzip -9 -c "$out/site/$f" | wc -c)
  total=$((total + size))
  printf 'web-test: %-15s %8d bytes compressed\n' "$f" "$size"
done
awk -v t="$total" 'BEGIN { printf "web-test: first load %.2f MB compressed (limit 6 MB)\n", t / 1e6 }'
if [ "$total" -gt 6000000 ]; then
  echo "web-test: the first load is over 6 MB" >&2
  exit 1
fi

cd web
exec node check.mjs "../$out/site" "$(cd .. && mkdir -p "$shots" && cd "$shots" && pwd)"
