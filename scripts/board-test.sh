#!/usr/bin/env bash
# The online leaderboards end to end on 127.0.0.1, first with the server's
# embedded SQLite, then with a real PostgreSQL (started here in a temporary
# folder, listening on 127.0.0.1 only) shared by two servers:
# - seeded bot games played headless submit their games (each a recorded
#   game of its own, replayed alone), which appear verified on the board
#   with the scores their replays reached;
# - a tape edited to claim a higher score, a truncated tape and a tape sent
#   to the other mode's board are rejected, each with its reason;
# - a server killed with submissions pending, and one stopped gracefully,
#   lose none of them once started again.
# Exits non-zero when any check fails.
#   BUILD_DIR  build folder (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
game=$(pwd)/$build_dir/app/hacklands
server=$(pwd)/$build_dir/server/hacklands-board
[ -x "$game" ] && [ -x "$server" ] || bash scripts/build.sh
work=$(mktemp -d)
pids=()
failures=0
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  [ -n "${pg_data:-}" ] && as_postgres "$pg_bin/pg_ctl" -D "$pg_data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check WHAT CONDITION...
  local what=$1
  shift
  if "$@"; then echo "  ok   $what"; else echo "  FAIL $what"; failures=$((failures + 1)); fi
}

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null ||
  shuf -i 20000-60000 -n 1; }

# start_server NAME DATABASE PORT [FLAGS...]: runs a server in the background until it answers.
start_server() {
  local name=$1 database=$2 port=$3
  shift 3
  "$server" --listen 127.0.0.1 --port "$port" --database "$database" --game "$game" --name "$name" \
    --workers 2 --replay-seconds 120 "$@" >>"$work/$name.log" 2>&1 &
  pids+=($!)
  eval "pid_$name=$!"
  for _ in $(seq 100); do
    curl -sf "http://127.0.0.1:$port/v1/health" >/dev/null && return 0
    sleep 0.1
  done
  echo "board-test: the server $name did not start:"; cat "$work/$name.log"; exit 1
}

# The token and player id the game kept when it signed in.
token_of() { jq -r .token "$1/online.json"; }
player_of() { jq -r .player "$1/online.json"; }

submit() {  # submit URL TOKEN BOARD FILE -> the submission id
  curl -sf -X POST -H "Authorization: Bearer $2" -H 'Content-Type: application/octet-stream' \
    --data-binary "@$4" "$1/v1/boards/$3/games" | jq -r .submission
}

settled() {  # settled URL ID -> the submission's final state as JSON (waits for it)
  local answer
  for _ in $(seq 600); do
    answer=$(curl -sf "$1/v1/submissions/$2")
    [ "$(jq -r .state <<<"$answer")" != pending ] && { echo "$answer"; return 0; }
    sleep 0.2
  done
  echo "$answer"
}

# A recorded game's claimed score: a little-endian int64 at byte 8 of its head.
claimed_of() { od -An -t d8 -j 8 -N 8 "$1" | tr -d ' '; }
# claim FILE SCORE: edits the claimed score in place.
claim() {
  local i bytes=""
  for i in 0 1 2 3 4 5 6 7; do bytes+=$(printf '\\%03o' $(( ($2 >> (8 * i)) & 255 ))); done
  printf "$bytes" | dd of="$1" bs=1 seek=8 conv=notrunc status=none
}

# play URL DATADIR SEED: bot games headless (a classic game ends well within the frames, a clown
# game may follow); each game is submitted as it ends.
play() {
  "$game" --headless --bot --bot-skill 0.4 --seed "$3" --frames 6000 --data-dir "$2" --leaderboard-url "$1" \
    >"$2.log" 2>&1
}

# The whole story against one database; NAME tells the runs apart.
run_story() {
  local label=$1 database=$2
  local port url data
  port=$(free_port)
  url=http://127.0.0.1:$port
  echo "== board test with $label"
  start_server "${label}1" "$database" "$port"
  data=$work/$label-player
  mkdir -p "$data"
  play "$url" "$data" 11
  local token player tape=$work/$label.tape
  token=$(token_of "$data")
  player=$(player_of "$data")
  check "the game signed in and kept its token for the user alone" \
    test "$(stat -c %a "$data/online.json")" = 600 -a -n "$token"
  # The game's own submissions: verified, each with the score its replay reached.
  local entry best
  for _ in $(seq 300); do
    entry=$(curl -sf "$url/v1/boards/HKLDX_CLASSIC/around/$player?limit=1" | jq -c '.entries[0] // empty' || true)
    [ -n "$entry" ] && break
    sleep 0.2
  done
  best=$(jq -r '.score // empty' <<<"$entry")
  check "the bot's classic game is on the board, verified (score ${best:-none})" test -n "$best"
  # The board hands out the recorded game of an entry: that one game's, which replays alone.
  curl -sf "$url/v1/submissions/$(jq -r .submission <<<"$entry")/tape" -o "$tape" || true
  check "the board hands out the entry's recorded game, claiming its score" \
    test -s "$tape" -a "$(claimed_of "$tape" 2>/dev/null)" = "$best"
  check "the data folder keeps the last game played as a recorded game" \
    test "$(head -c 8 "$data/lastgame.hkl" 2>/dev/null)" = HKLGAME2

  # One honest tape and three bad ones, sent by hand.
  local honest higher cut wrong
  honest=$(submit "$url" "$token" HKLDX_CLASSIC "$tape")
  cp "$tape" "$work/higher.tape"
  claim "$work/higher.tape" $(( $(claimed_of "$tape") + 1000 ))
  higher=$(submit "$url" "$token" HKLDX_CLASSIC "$work/higher.tape")
  head -c $(( $(stat -c %s "$tape") * 2 / 3 )) "$tape" >"$work/cut.tape"
  cut=$(submit "$url" "$token" HKLDX_CLASSIC "$work/cut.tape")
  wrong=$(submit "$url" "$token" HKLDX_CLOWN "$tape")
  local state
  state=$(settled "$url" "$honest")
  check "an honest tape is verified with its replayed score ($(jq -c . <<<"$state"))" \
    test "$(jq -r .state <<<"$state")" = verified -a "$(jq -r .score <<<"$state")" = "$(claimed_of "$tape")"
  state=$(settled "$url" "$higher")
  check "a tape edited to claim more is rejected ($(jq -r .reason <<<"$state"))" \
    test "$(jq -r .state <<<"$state")" = rejected
  state=$(settled "$url" "$cut")
  check "a truncated tape is rejected ($(jq -r .reason <<<"$state"))" test "$(jq -r .state <<<"$state")" = rejected
  state=$(settled "$url" "$wrong")
  check "a tape sent to the other mode's board is rejected ($(jq -r .reason <<<"$state"))" \
    test "$(jq -r .state <<<"$state")" = rejected

  # Restarts: killed with games pending, then stopped gracefully; none lost.
  local ids=() id
  for _ in 1 2 3 4; do ids+=("$(submit "$url" "$token" HKLDX_CLASSIC "$tape")"); done
  eval "kill -9 \$pid_${label}1; wait \$pid_${label}1 2>/dev/null" || true
  start_server "${label}1" "$database" "$port"
  for _ in 1 2; do ids+=("$(submit "$url" "$token" HKLDX_CLASSIC "$tape")"); done
  eval "kill -TERM \$pid_${label}1"
  eval "wait \$pid_${label}1" || true
  start_server "${label}1" "$database" "$port"
  local lost=0
  for id in "${ids[@]}"; do
    [ "$(jq -r .state <<<"$(settled "$url" "$id")")" = verified ] || lost=$((lost + 1))
  done
  check "a kill and a graceful stop lost none of ${#ids[@]} acknowledged games ($lost lost)" test "$lost" = 0
  echo "$url" >"$work/$label.url"
}

run_story sqlite "$work/board.sqlite"

# PostgreSQL in a folder of its own; it refuses to run as root, so it runs as its own user then.
pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_postgres() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
pg_port=$(free_port)
pg_data=$work/pg
mkdir -p "$pg_data"
[ "$(id -u)" = 0 ] && chown postgres "$work" "$pg_data"
as_postgres "$pg_bin/initdb" -D "$pg_data" -A trust -U board >/dev/null
as_postgres "$pg_bin/pg_ctl" -D "$pg_data" -l "$pg_data/log" -w \
  -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $pg_data" start >/dev/null
as_postgres "$pg_bin/createdb" -h 127.0.0.1 -p "$pg_port" -U board board
pg_url=postgresql://board@127.0.0.1:$pg_port/board
HACKLANDS_TEST_POSTGRES=$pg_url "$build_dir/tests/test_server" --gtest_filter='*postgresql*' >"$work/pg-store.log" 2>&1 &&
  check "the store's tests pass on PostgreSQL" true || check "the store's tests pass on PostgreSQL" false
run_story postgresql "$pg_url"

# A second server on the same database: both take games, each game is verified once.
port2=$(free_port)
start_server postgresql2 "$pg_url" "$port2"
url1=$(cat "$work/postgresql.url")
url2=http://127.0.0.1:$port2
token=$(token_of "$work/postgresql-player")
tape=$work/postgresql.tape
ids=()
for i in 1 2 3 4 5 6; do
  [ $((i % 2)) = 0 ] && url=$url1 || url=$url2
  ids+=("$(submit "$url" "$token" HKLDX_CLASSIC "$tape")")
done
lost=0
for id in "${ids[@]}"; do [ "$(jq -r .state <<<"$(settled "$url1" "$id")")" = verified ] || lost=$((lost + 1)); done
check "two servers sharing PostgreSQL verify every game sent to either ($lost lost)" test "$lost" = 0

if [ "$failures" -ne 0 ]; then
  echo "board-test: $failures checks failed; the servers' logs:"
  tail -n 20 "$work"/*.log
  exit 1
fi
echo "board-test: all checks passed"
