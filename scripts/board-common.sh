# What the board scripts share (sourced): the programs, a work folder that is
# removed at the end with every server started, and servers, players and
# recorded games on 127.0.0.1.
#   BUILD_DIR  build folder (default: build)
build_dir=${BUILD_DIR:-build}
game=$(pwd)/$build_dir/app/hacklands
server=$(pwd)/$build_dir/server/hacklands-board
load=$(pwd)/$build_dir/server/hacklands-board-load
[ -x "$game" ] && [ -x "$server" ] && [ -x "$load" ] || bash scripts/build.sh
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  [ -n "${pg_data:-}" ] && as_postgres "$pg_bin/pg_ctl" -D "$pg_data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null ||
  shuf -i 20000-60000 -n 1; }

# start_server NAME DATABASE PORT [FLAGS...]: runs a server in the background until it answers;
# its process id is in pid_NAME, its log in $work/NAME.log.
start_server() {
  local name=$1 database=$2 port=$3
  shift 3
  "$server" --listen 127.0.0.1 --port "$port" --database "$database" --game "$game" --name "$name" "$@" \
    >>"$work/$name.log" 2>&1 &
  pids+=($!)
  eval "pid_$name=$!"
  for _ in $(seq 100); do
    curl -sf "http://127.0.0.1:$port/v1/health" >/dev/null && return 0
    sleep 0.1
  done
  echo "$(basename "$0"): the server $name did not start:"; cat "$work/$name.log"; exit 1
}

# The token and player id the game kept when it signed in.
token_of() { jq -r .token "$1/online.json"; }
player_of() { jq -r .player "$1/online.json"; }

# A recorded game's claimed score: a little-endian int64 at byte 8 of its head.
claimed_of() { od -An -t d8 -j 8 -N 8 "$1" | tr -d ' '; }
# claim FILE SCORE: edits the claimed score in place.
claim() {
  local i bytes=""
  for i in 0 1 2 3 4 5 6 7; do bytes+=$(printf '\\%03o' $(( ($2 >> (8 * i)) & 255 ))); done
  printf "$bytes" | dd of="$1" bs=1 seek=8 conv=notrunc status=none
}

# with_build FILE BUILD OUT: FILE's recorded game as if played on BUILD (the head's build id replaced).
with_build() {
  local board_length build_length
  board_length=$(od -An -t u2 -j 16 -N 2 "$1" | tr -d ' ')
  build_length=$(od -An -t u2 -j $((18 + board_length)) -N 2 "$1" | tr -d ' ')
  {
    head -c $((18 + board_length)) "$1"
    printf "\\$(printf %03o ${#2})\\000%s" "$2"
    tail -c +$((21 + board_length + build_length)) "$1"
  } >"$3"
}

# Rate limits out of the way, for many players from one address.
unlimited=(--requests-per-second 100000 --request-burst 100000 --submissions-per-minute 100000
  --submission-burst 100000 --players-per-minute 100000 --player-burst 100000)

# play URL DATADIR SEED: bot games headless (a classic game ends well within the frames, a clown
# game may follow); each game is submitted as it ends.
play() {
  "$game" --headless --bot --bot-skill 0.4 --seed "$3" --frames 6000 --data-dir "$2" --leaderboard-url "$1" \
    >"$2.log" 2>&1
}

# classic_entry URL DATADIR: the verified classic entry of the player of DATADIR, as JSON (waits for it).
classic_entry() {
  local entry player
  player=$(player_of "$2")
  for _ in $(seq 300); do
    entry=$(curl -sf "$1/v1/boards/HKLDX_CLASSIC/around/$player?limit=1" | jq -c '.entries[0] // empty' || true)
    [ -n "$entry" ] && break
    sleep 0.2
  done
  echo "$entry"
}
