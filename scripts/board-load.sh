#!/usr/bin/env bash
# The board server's load test on 127.0.0.1, bounded in count and time: one
# server on a fresh SQLite file with every rate limit out of the way, and
# hacklands-board-load's CLIENTS players submitting GAMES recorded games at
# once (three honest classic games of seeded bot sessions, and one of them
# edited to claim 1000 more) while reading top lists; then it waits for every
# verdict. Prints the machine's load before and after and the tool's report:
# top-list latency, games verified per core-second of the server and its
# replays, games lost or judged wrongly, failed requests. Exits non-zero when
# the run fails. Takes minutes: each replay costs most of a core-second.
#   CLIENTS (200), GAMES (2000), WORKERS (8), HTTP_THREADS (8), BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/board-common.sh

# The recorded games: seeded bot sessions, played against a server of their own.
port=$(free_port)
url=http://127.0.0.1:$port
start_server tapes "$work/tapes.sqlite" "$port" --workers 3 "${unlimited[@]}"
players=()
for seed in 11 12 13; do
  mkdir -p "$work/player$seed"
  play "$url" "$work/player$seed" "$seed" &
  players+=($!)
done
wait "${players[@]}"
tapes=()
for seed in 11 12 13; do
  entry=$(classic_entry "$url" "$work/player$seed")
  [ -n "$entry" ] || { echo "board-load: the bot game of seed $seed was not verified"; exit 1; }
  curl -sf "$url/v1/submissions/$(jq -r .submission <<<"$entry")/tape" -o "$work/$seed.tape"
  tapes+=(--tape "HKLDX_CLASSIC=$work/$seed.tape")
done
cp "$work/13.tape" "$work/higher.tape"
claim "$work/higher.tape" $(($(claimed_of "$work/13.tape") + 1000))
tapes+=(--tape "HKLDX_CLASSIC=$work/higher.tape!")
kill "$pid_tapes"

port=$(free_port)
start_server load "$work/load.sqlite" "$port" --workers "${WORKERS:-8}" --http-threads "${HTTP_THREADS:-8}" \
  "${unlimited[@]}"
echo "board-load: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
status=0
"$load" --url "http://127.0.0.1:$port" --clients "${CLIENTS:-200}" --games "${GAMES:-2000}" \
  --server-pid "$pid_load" "${tapes[@]}" || status=$?
echo "board-load: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
kill "$pid_load"
wait "$pid_load" || true
exit "$status"
