/*
 * Holds CheckPlayerName to both sides of its rule: an accepted name comes back trimmed, a refused
 * one comes back empty with a reason in `why`.
 */
#include <gtest/gtest.h>

#include "server/board/PlayerName.h"

namespace board {
namespace {

TEST(PlayerName, KeepsPrintableNamesTrimmed) {
  const std::pair<const char*, const char*> cases[] = {
      {"Zed", "Zed"},
      {"  Ann  ", "Ann"},
      {"Zoë the Brave", "Zoë the Brave"},
      {"脳みそ", "脳みそ"},
      {"abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},  // 24, the most
  };
  for (const auto& [given, kept] : cases) {
    std::string why;
    const auto name = CheckPlayerName(given, why);
    ASSERT_TRUE(name) << given << ": " << why;
    EXPECT_EQ(*name, kept);
  }
}

// The name of three spaces has nothing left once trimmed. When adding a case, keep a hex digit
// from following a \x escape directly, since it would be read as part of it; "\xaeoot" works
// because 'o' is not one.
TEST(PlayerName, RefusesWhatIsNotPrinted) {
  const char* cases[] = {
      "",
      "   ",
      "abcdefghijklmnopqrstuvwxy",  // 25
      "tab\there",
      "bell\a",
      "del\x7f",
      "c1\xc2\x85",           // NEL, a C1 control
      "evil\xe2\x80\xaeoot",  // right-to-left override
      "iso\xe2\x81\xa6late",  // left-to-right isolate
      "mark\xe2\x80\x8f",     // right-to-left mark
      "zero\xe2\x80\x8bwidth",
      "\xc0\xaf",          // overlong '/'
      "\xed\xa0\x80",      // a surrogate
      "\xf4\x90\x80\x80",  // past U+10FFFF
      "cut\xe2\x80",       // truncated sequence
  };
  for (const char* given : cases) {
    std::string why;
    EXPECT_FALSE(CheckPlayerName(given, why)) << given;
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace board
