// Feeds arbitrary bytes to every parser the board server runs on what a
// client sends: the new player's JSON (and so the name check), the bearer
// header, a list's limit and the head of a submitted tape.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/board/Requests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  board::ParseNewPlayer(bytes, why);
  board::ParseBearer(bytes);
  board::ParseLimit(bytes);
  board::ReadTapeHead(bytes, 216000, why);
  return 0;
}
