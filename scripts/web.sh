#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL2) into build-web/.
# Installs what it needs from Debian (emscripten, its JavaScript tools,
# chromium for the browser checks), builds SDL2, Bullet, pugixml and SQLite
# from Debian's source packages into build-web/prefix once (again only when a
# version changes), installs the pinned browser-test packages of web/, and
# prints the build's id for the board server and the command that serves the
# game on 127.0.0.1. BOARD_URL names the board server the page sends games to
# (default none: the boards stay on the device unless the page is opened with
# ?leaderboard=URL).
# UNITY=1 compiles each library's sources in a few batches, as the desktop build does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${WEB_BUILD_DIR:-build-web}
prefix=$root/$out/prefix
sources=$root/$out/sources
jobs=$(nproc)

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
packages=(emscripten node-acorn chromium python3 tcl dpkg-dev libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm may come with the machine (the browser checks need them); Debian's otherwise.
command -v npm >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc's JavaScript optimizer finds acorn among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The libraries' sources come from Debian: add deb-src entries for the suites
# already configured when there are none yet.
libraries=(libsdl2 bullet pugixml sqlite3)
if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null)" ]; then
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    case "$list" in */hacklands-src-*) continue ;; esac
    sed 's/^Types: deb$/Types: deb-src/' "$list" | $sudo_cmd tee "/etc/apt/sources.list.d/hacklands-src-$(basename "$list")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo_cmd tee /etc/apt/sources.list.d/hacklands-src.list >/dev/null
  fi
  $sudo_cmd apt-get update -qq
fi
# The prefix is rebuilt when a library's or the compiler's version changes.
stamp=""
for lib in "${libraries[@]}"; do
  stamp+="$lib=$(apt-cache showsrc "$lib" | sed -n 's/^Version: //p' | head -n 1) "
done
stamp+="emscripten=$(dpkg-query -W -f='${Version}' emscripten)"

if [ "$(cat "$prefix/.stamp" 2>/dev/null)" != "$stamp" ]; then
  echo "web: building the libraries ($stamp)"
  rm -rf "$prefix" "$sources"
  mkdir -p "$prefix/include" "$prefix/lib" "$sources"
  (cd "$sources" && apt-get source --download-only "${libraries[@]}" >/dev/null 2>&1)
  (cd "$sources" && for f in *.orig.tar.*; do case "$f" in *orig-*) ;; *) tar xf "$f" ;; esac; done)
  configure() {  # folder, CMake options...
    local dir=$1; shift
    emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/build-web.log" 2>&1
  }
  sdl=$(ls -d "$sources"/SDL2-*/)
  configure "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$sdl/build-web" -j "$jobs" >/dev/null && cmake --install "$sdl/build-web" >/dev/null

  pugi=$(ls -d "$sources"/pugixml-*/)
  configure "$pugi" -DPUGIXML_BUILD_TESTS=OFF
  cmake --build "$pugi/build-web" -j "$jobs" >/dev/null && cmake --install "$pugi/build-web" >/dev/null

  bullet=$(ls -d "$sources"/bullet3-*/)
  configure "$bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  cmake --build "$bullet/build-web" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/include/bullet"
  (cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$bullet/build-web" -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
    xargs -I{} cp {} "$prefix/lib/"

  # SQLite's one-file form is generated from its source tree with the host's tools.
  sqlite=$(ls -d "$sources"/sqlite3-*/)
  (mkdir -p "$sqlite/amalgamation" && cd "$sqlite/amalgamation" && ../configure >/dev/null 2>&1 && make sqlite3.c >/dev/null 2>&1)
  emcc -O2 -c "$sqlite/amalgamation/sqlite3.c" -o "$sqlite/amalgamation/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$prefix/lib/libsqlite3.a" "$sqlite/amalgamation/sqlite3.o"
  cp "$sqlite/amalgamation/sqlite3.h" "$prefix/include/"

  # Header-only libraries, copied so the browser build sees no desktop headers.
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/CLI /usr/include/stb "$prefix/include/"
  echo "$stamp" >"$prefix/.stamp"
fi

echo "web: building the game"
emcmake cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHACKLANDS_WEB_PREFIX="$prefix" \
  -DHACKLANDS_WEB_BOARD_URL="${BOARD_URL:-}" \
  -DHACKLANDS_WERROR=$([ "${WERROR:-0}" = 1 ] && echo ON || echo OFF) \
  -DCMAKE_UNITY_BUILD=$([ "${UNITY:-0}" = 1 ] && echo ON || echo OFF) >/dev/null
cmake --build "$out/game" -j "$jobs" --target hacklands
rm -rf "$out/site"
mkdir -p "$out/site"
cp "$out/game/app/index.html" "$out/game/app/hacklands.js" "$out/game/app/hacklands.wasm" "$out/game/app/hacklands.data" \
  "$out/game/app/build-id" "$out/site/"

if [ -f web/package-lock.json ]; then
  (cd web && npm ci --silent --no-audit --no-fund >/dev/null)
fi

echo "web: build id $(cat "$out/site/build-id"): a board server replays its games only when started with"
echo "    --also-verify-build $(cat "$out/site/build-id") (when it agrees with the desktop build's replays)"
echo "web: the game is in $out/site; serve it with:"
echo "    python3 -m http.server --bind 127.0.0.1 --directory $out/site 8080"
