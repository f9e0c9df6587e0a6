/*
 * Checks the byte form of a recorded game: a head with claimed score, board, build and start
 * settings, followed by the tape. The tests build the head with the writer, append the tape
 * themselves and hand the whole string to the reader. Damaged copies of one good string must each
 * be refused with the matching reason.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/social/GameSubmission.h"

namespace platform::social {
namespace {

// Negative and too large for 32 bits, so a lost sign or a truncated score would show.
const GameSubmissionHead kHead{-123456789012, "HKLDX_CLASSIC", "0123456789abcdef"};
const std::string kStart = "{\"mode\":\"Classic\"}";
const std::string kTape = std::string("HKLTAPE2") + std::string(40, '\x05');

TEST(GameSubmission, KeepsItsHeadAndTapeThroughARoundTrip) {
  const std::string bytes = WriteGameSubmissionHead(kHead, kStart) + kTape;
  std::string why;
  const auto game = ReadGameSubmission(bytes, why);
  ASSERT_TRUE(game) << why;
  EXPECT_EQ(game->head.claimedScore, kHead.claimedScore);
  EXPECT_EQ(game->head.board, kHead.board);
  EXPECT_EQ(game->head.build, kHead.build);
  EXPECT_EQ(game->start, kStart);
  EXPECT_EQ(game->tape, kTape);
  // The claim sits where a tool edits it.
  int64_t claimed = 0;
  std::memcpy(&claimed, bytes.data() + kClaimedScoreOffset, sizeof claimed);
  EXPECT_EQ(claimed, kHead.claimedScore);
}

TEST(GameSubmission, RefusesDamagedHeads) {
  const std::string good = WriteGameSubmissionHead(kHead, kStart) + kTape;
  // Each id follows a two-byte length, so board takes 2 + 13 bytes and build 2 + 16 before the
  // start.
  const size_t boardAt = kClaimedScoreOffset + 8, buildAt = boardAt + 2 + kHead.board.size();
  const size_t startAt = buildAt + 2 + kHead.build.size();
  std::string longStart = good;
  // The third byte of a little-endian length counts 65536s, so 18 becomes 65554.
  longStart[startAt + 2] = char(0x01);  // 64 KiB more than there is
  std::string longBoard = good;
  longBoard[boardAt] = char(0xff);  // longer than what follows
  std::string emptyBuild = good.substr(0, buildAt) + std::string(2, '\0') + kTape;
  const std::pair<std::string, const char*> cases[] = {
      {"", "not a recorded game"},
      {kTape, "not a recorded game"},
      {"HKLGAME1" + good.substr(8), "not a recorded game"},
      {good.substr(0, 12), "cut short (score)"},
      {good.substr(0, boardAt + 1), "cut short (board)"},
      {good.substr(0, boardAt + 5), "cut short (board)"},
      {longBoard, "cut short (board)"},
      {good.substr(0, buildAt + 3), "cut short (build)"},
      {emptyBuild, "build id is empty"},
      {good.substr(0, startAt + 3), "cut short (start)"},
      {longStart, "cut short (start)"},
      {good.substr(0, good.size() - kTape.size()), "no tape"},
  };
  for (const auto& [bytes, reason] : cases) {
    std::string why;
    EXPECT_FALSE(ReadGameSubmission(bytes, why)) << reason;
    EXPECT_NE(why.find(reason), std::string::npos) << why;
  }
}

TEST(GameSubmission, WritesNothingForAnIdItCouldNotReadBack) {
  EXPECT_EQ(WriteGameSubmissionHead({1, "", "b"}), "");
  // One byte over the limit; the empty string is how the writer reports a refusal.
  EXPECT_EQ(WriteGameSubmissionHead({1, "a", std::string(kMaxSubmissionIdBytes + 1, 'b')}), "");
  EXPECT_EQ(WriteGameSubmissionHead({1, "a", "b"}, std::string(kMaxGameStartBytes + 1, '{')), "");
}

}  // namespace
}  // namespace platform::social
