/*
 * Checks the parsers that turn a request's text and bytes into values, and the rate limiter,
 * without a server or a database. A parser refuses by returning nothing, and some also say why.
 * The limiter is handed the time, so minutes pass without waiting.
 */
#include <gtest/gtest.h>

#include "platform/social/GameSubmission.h"
#include "server/board/RateLimiter.h"
#include "server/board/Requests.h"

namespace board {
namespace {

// A recorded game around a tape of `frames` frames.
std::string Tape(uint32_t frames, const char* magic = "HKLTAPE3") {
  // Reads exactly eight characters, so a magic passed in must have at least that many.
  std::string tape(magic, 8);
  tape += std::string(8, '\x07');              // seed
  tape += std::string("\x1c\x02\xc0\x03", 4);  // 540 x 960
  // Lowest byte first: 600 frames become 58 02 00 00.
  for (int i = 0; i < 4; ++i) tape += char(frames >> (8 * i) & 0xff);
  return platform::social::WriteGameSubmissionHead({1234, "HKLDX_CLASSIC", "0123456789abcdef"}) + tape +
         std::string(16, '\0');
}

// The whole text must be a number from 1 to 100. One too large for 64 bits is refused, not cut
// down to the most allowed.
TEST(Requests, ParsesLimits) {
  const std::pair<const char*, std::optional<int64_t>> cases[] = {
      {"", kDefaultListLimit},
      {"1", 1},
      {"100", 100},
      {"0", std::nullopt},
      {"101", std::nullopt},
      {"-3", std::nullopt},
      {"5x", std::nullopt},
      {" 5", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& [text, limit] : cases) EXPECT_EQ(ParseLimit(text), limit) << text;
}

TEST(Requests, ParsesBearerTokens) {
  const std::string token(64, 'a');
  EXPECT_EQ(ParseBearer("Bearer " + token), token);
  EXPECT_FALSE(ParseBearer(token));
  // 63 digits are one too few; the next line has the full 64 characters, but 'G' is no hex digit.
  EXPECT_FALSE(ParseBearer("Bearer " + token.substr(1)));
  EXPECT_FALSE(ParseBearer("Bearer " + std::string(63, 'a') + "G"));
  EXPECT_FALSE(ParseBearer("bearer " + token));
}

TEST(Requests, ParsesNewPlayers) {
  std::string why;
  EXPECT_EQ(ParseNewPlayer(R"({"name": " Zed "})", why), "Zed");
  for (const char* body : {"", "[]", R"({"name": 5})", R"({"nom": "Zed"})", R"({"name": "a\u202eb"})", "{\"name\""}) {
    EXPECT_FALSE(ParseNewPlayer(body, why)) << body;
  }
}

TEST(Requests, ChecksTheHeadOfATape) {
  std::string why;
  const auto head = ReadTapeHead(Tape(600), 1000, why);
  ASSERT_TRUE(head) << why;
  EXPECT_EQ(head->frames, 600u);
  EXPECT_EQ(head->seed, 0x0707070707070707u);
  EXPECT_EQ(head->board, "HKLDX_CLASSIC");
  EXPECT_EQ(head->claimedScore, 1234);
  const std::string game = Tape(600);
  // Found by search, since the head in front is written elsewhere. Twenty bytes from here cover
  // magic, seed and size (8 + 8 + 4) and stop just before the frame count.
  const size_t tapeAt = game.find("HKLTAPE");
  const std::pair<std::string, const char*> bad[] = {
      {Tape(1001), "more than the 1000"},
      {Tape(0), "no frames"},
      {Tape(600, "NOTATAPE"), "no input tape"},
      {game.substr(0, tapeAt + 20), "no input tape"},
      {game.substr(tapeAt), "not a recorded game"},  // a bare tape, without the game's head
      {game.substr(0, 20), "cut short"},
  };
  for (const auto& [bytes, reason] : bad) {
    // Cleared so that an earlier row's reason cannot pass for this one's.
    why.clear();
    EXPECT_FALSE(ReadTapeHead(bytes, 1000, why)) << reason;
    EXPECT_NE(why.find(reason), std::string::npos) << why;
  }
}

TEST(RateLimiter, SpendsItsBurstThenEarnsItBack) {
  RateLimiter limiter(2, 3);  // 2 a second, 3 at once
  const auto start = RateLimiter::Clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", start));
  EXPECT_FALSE(limiter.Allow("a", start));
  EXPECT_TRUE(limiter.Allow("b", start)) << "each key has its own bucket";
  // At 2 a second, half a second earns back one, which this call spends and the next one lacks.
  // Five minutes would earn 600, but the bucket holds 3.
  EXPECT_TRUE(limiter.Allow("a", start + std::chrono::milliseconds(500)));
  EXPECT_FALSE(limiter.Allow("a", start + std::chrono::milliseconds(500)));
  // Idle long enough, a key is full again (and forgotten), never fuller.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", start + std::chrono::minutes(5)));
  EXPECT_FALSE(limiter.Allow("a", start + std::chrono::minutes(5)));
}

}  // namespace
}  // namespace board
