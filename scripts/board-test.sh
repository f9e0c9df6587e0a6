#!/usr/bin/env bash
# The online leaderboards end to end on 127.0.0.1, first with the server's
# embedded SQLite, then with a real PostgreSQL (started here in a temporary
# folder, listening on 127.0.0.1 only) shared by two servers:
# - seeded bot games played headless submit their games, which appear
#   verified on the board with the scores their replays reached;
# - a tape edited to claim a higher score, a truncated tape and a tape sent
#   to the other mode's board are rejected, each with its reason;
# - a game of a build the server cannot replay is rejected at once; one of
#   a build it is told its game replays exactly (a browser build's) is verified;
# - a server killed with submissions pending, and one stopped gracefully,
#   lose none of them once started again;
# - 200 players at once sign up, submit and read the top list without a
#   failed request (a bounded run of scripts/board-load.sh's load).
# Exits non-zero when any check fails.
#   BUILD_DIR  build folder (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/board-common.sh
failures=0

check() {  # check WHAT CONDITION...
  local what=$1
  shift
  if "$@"; then echo "  ok   $what"; else echo "  FAIL $what"; failures=$((failures + 1)); fi
}

# A server for the checks: two verifiers, room for a whole session's replay.
start_test_server() { start_server "$@" --workers 2 --replay-seconds 120; }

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

# The whole story against one database; NAME tells the runs apart.
run_story() {
  local label=$1 database=$2
  local port url data
  port=$(free_port)
  url=http://127.0.0.1:$port
  echo "== board test with $label"
  start_test_server "${label}1" "$database" "$port"
  data=$work/$label-player
  mkdir -p "$data"
  play "$url" "$data" 11
  local token tape=$work/$label.tape
  token=$(token_of "$data")
  check "the game signed in and kept its token for the user alone" \
    test "$(stat -c %a "$data/online.json")" = 600 -a -n "$token"
  # The game's own submissions: verified, each with the score its replay reached.
  local entry best
  entry=$(classic_entry "$url" "$data")
  best=$(jq -r '.score // empty' <<<"$entry")
  check "the bot's classic game is on the board, verified (score ${best:-none})" test -n "$best"
  # The game keeps no tapes in files: the board hands out the recorded game of an entry.
  curl -sf "$url/v1/submissions/$(jq -r .submission <<<"$entry")/tape" -o "$tape" || true
  check "the board hands out the entry's recorded game, claiming its score" \
    test -s "$tape" -a "$(claimed_of "$tape" 2>/dev/null)" = "$best"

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
  # A game of another build (a browser's) the server was not told it can replay: rejected, not guessed at.
  with_build "$tape" "$browser_build" "$work/browser.tape"
  state=$(settled "$url" "$(submit "$url" "$token" HKLDX_CLASSIC "$work/browser.tape")")
  check "a game of a build the server cannot replay is rejected ($(jq -r .reason <<<"$state"))" \
    test "$(jq -r .reason <<<"$state")" = "build not verifiable"

  # Restarts: killed with games pending, then stopped gracefully; none lost.
  local ids=() id
  for _ in 1 2 3 4; do ids+=("$(submit "$url" "$token" HKLDX_CLASSIC "$tape")"); done
  eval "kill -9 \$pid_${label}1; wait \$pid_${label}1 2>/dev/null" || true
  start_test_server "${label}1" "$database" "$port"
  for _ in 1 2; do ids+=("$(submit "$url" "$token" HKLDX_CLASSIC "$tape")"); done
  eval "kill -TERM \$pid_${label}1"
  eval "wait \$pid_${label}1" || true
  start_test_server "${label}1" "$database" "$port"
  local lost=0
  for id in "${ids[@]}"; do
    [ "$(jq -r .state <<<"$(settled "$url" "$id")")" = verified ] || lost=$((lost + 1))
  done
  check "a kill and a graceful stop lost none of ${#ids[@]} acknowledged games ($lost lost)" test "$lost" = 0
  echo "$url" >"$work/$label.url"
}

browser_build=web-0123456789abcdef
run_story sqlite "$work/board.sqlite"

# Many players at once, bounded: 200 sign up together, 100 of them submit a game each (honest ones,
# edited ones claiming more, and the browser build's that this server is told its game replays) and
# read the top list. No request may fail, no game be lost or judged wrongly.
echo "== board test with 200 players at once"
load_port=$(free_port)
start_test_server load "$work/load.sqlite" "$load_port" "${unlimited[@]}" --also-verify-build "$browser_build"
"$load" --url "http://127.0.0.1:$load_port" --clients 200 --games 100 --server-pid "$pid_load" --wait 600 \
  --tape "HKLDX_CLASSIC=$work/sqlite.tape" --tape "HKLDX_CLASSIC=$work/higher.tape!" \
  --tape "HKLDX_CLASSIC=$work/browser.tape" >"$work/load-run.log" 2>&1 &&
  loaded=true || loaded=false
check "200 players at once: $(grep -h 'verified .*failed requests' "$work/load-run.log" | sed 's/^load: //')" $loaded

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
start_test_server postgresql2 "$pg_url" "$port2"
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
