#pragma once
// The parts of a request the board reads, parsed without trusting them: the
// new player's JSON, the bearer token, a list's limit, and the head of a
// submitted tape. Each returns nothing (with why) for anything malformed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

inline constexpr int64_t kDefaultListLimit = 10, kMaxListLimit = 100;

// {"name": "..."}: the checked name.
std::optional<std::string> ParseNewPlayer(std::string_view body, std::string& why);
// "Bearer TOKEN" with a token of 64 hex digits.
std::optional<std::string> ParseBearer(std::string_view header);
// A list's size: empty is the default, else 1 to kMaxListLimit.
std::optional<int64_t> ParseLimit(std::string_view text);

// What the board checks of a recorded game before it queues it: a game's
// head (platform/social/GameSubmission) around an input tape not longer
// than the board replays.
struct TapeHead {
  std::string board, build;
  int64_t claimedScore = 0;
  uint64_t seed = 0;
  uint32_t frames = 0;
};
// Why a game played on a build this server cannot replay is rejected.
inline constexpr const char* kBuildNotVerifiable = "build not verifiable";

std::optional<TapeHead> ReadTapeHead(std::string_view bytes, uint32_t maxFrames, std::string& why);

}  // namespace board
