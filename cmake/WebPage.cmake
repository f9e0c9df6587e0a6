# Makes the browser build's page beside its program (cmake -P, after the link):
# index.html from web/index.html, naming the build and the board server, and
# build-id, the build's identity alone. The identity is "web-" and the first
# 16 hex digits of a SHA-256 of the version and the digests of the program
# (hacklands.wasm and hacklands.js) and its packed data files (hacklands.data):
# any change to the code or the data changes it. A board server replays the
# games of a browser build only when its operator declares this identity.
#   -DPAGE=web/index.html -DDIR=<the program's folder> -DVERSION=x.y.z -DBOARD_URL=<server or empty>
set(digests "${VERSION}")
foreach(file hacklands.wasm hacklands.js hacklands.data)
  file(SHA256 "${DIR}/${file}" digest)
  string(APPEND digests "\n${file} ${digest}")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 build)
set(build "web-${build}")

file(READ "${PAGE}" page)
string(REPLACE "@HACKLANDS_BUILD@" "${build}" page "${page}")
string(REPLACE "@HACKLANDS_BOARD_URL@" "${BOARD_URL}" page "${page}")
file(WRITE "${DIR}/index.html.part" "${page}")
file(RENAME "${DIR}/index.html.part" "${DIR}/index.html")
file(WRITE "${DIR}/build-id.part" "${build}\n")
file(RENAME "${DIR}/build-id.part" "${DIR}/build-id")
