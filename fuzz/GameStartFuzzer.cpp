// Feeds arbitrary bytes to what the game's replay of a recorded game reads
// before it plays the tape: the recorded game's head, and the game's start
// within it (and, through it, any text at all as a start).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/Scenes/GameStart.h"
#include "platform/social/GameSubmission.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (const auto game = platform::social::ReadGameSubmission(bytes, why)) content::ReadGameStart(game->start, why);
  content::ReadGameStart(bytes, why);
  return 0;
}
