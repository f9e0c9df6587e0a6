/*
 * Checks how a TextItem picks the entry for the published language and takes text, font, font
 * material and size from it. The language arrives through the static TextList::CurrentLanguage,
 * which TextList::Init sets; without a language, or without an entry for it, the first entry
 * serves. The text also passes through FormatTranslation, whose handling of braces is tested
 * directly on a table of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/FontMaterial.h"

namespace Quendrix::DataAssets {
namespace {

using platform::render::Font;
using platform::render::FontMaterial;

class TextItemTest : public ::testing::Test {
 protected:
  // The published pointer refers to the fixture's own member, so it is withdrawn here, while that
  // member still exists.
  void TearDown() override {
    TextList::Init(nullptr);
    TextList::OnLanguageChanged.Clear();
  }

  // English (first), German; no Dutch entry.
  TextItem MakeItem() {
    TextItem item;
    item.Text.push_back({&english, "Hello", &englishFont, &englishLook, 36});
    item.Text.push_back({&german, "Hallo", &germanFont, nullptr, 28});
    return item;
  }

  Identifier english{"00000000-0000-0000-0000-000000000001"};
  Identifier german{"00000000-0000-0000-0000-000000000004"};
  Identifier dutch{"00000000-0000-0000-0000-000000000005"};
  IdentifierReference current;
  Font englishFont, germanFont;
  FontMaterial englishLook;
};

TEST_F(TextItemTest, EmptyItemGivesNothing) {
  TextItem item;
  current.SetVariable(&english);
  TextList::Init(&current);
  EXPECT_EQ(item.GetText(), "");
  EXPECT_EQ(item.GetFont(), nullptr);
  EXPECT_EQ(item.GetFontMaterial(), nullptr);
  EXPECT_EQ(item.GetSize(), 0.0f);
}

TEST_F(TextItemTest, BeforeAnyLanguageIsPublishedTheFirstEntryIsUsed) {
  const TextItem item = MakeItem();
  // Holds only because the other tests withdraw their reference on teardown.
  ASSERT_EQ(TextList::CurrentLanguage, nullptr);
  EXPECT_EQ(item.GetText(), "Hello");
  EXPECT_EQ(item.GetFont(), &englishFont);
  EXPECT_EQ(item.GetSize(), 36.0f);
}

TEST_F(TextItemTest, EachLanguageGetsItsEntryAndMissingOnesFallBackToTheFirst) {
  struct Case {
    Identifier* language;
    const char* text;
    const Font* font;
    const FontMaterial* look;
    float size;
  };
  const TextItem item = MakeItem();
  // German has no font material of its own: none, not the first entry's.
  const Case cases[] = {
      {&english, "Hello", &englishFont, &englishLook, 36},
      {&german, "Hallo", &germanFont, nullptr, 28},
      {&dutch, "Hello", &englishFont, &englishLook, 36},
      {nullptr, "Hello", &englishFont, &englishLook, 36},
  };
  TextList::Init(&current);
  for (const Case& c : cases) {
    // The item is never told about the change: it reads the current language at each call, so the
    // same const item gives a different entry per row.
    current.SetVariable(c.language);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(item.GetText(), c.text);
    EXPECT_EQ(item.GetFont(), c.font);
    EXPECT_EQ(item.GetFontMaterial(), c.look);
    EXPECT_EQ(item.GetSize(), c.size);
  }
}

TEST(TextItemFormat, LineBreaksValueSlotsAndBraces) {
  struct Case {
    const char* translation;
    bool wellFormed;
    const char* result;
  };
  // {0} turns into a line break, {1} is kept for a value filled in later, and doubled braces
  // become single ones. Other slots, format suffixes and unpaired braces make the whole string
  // malformed, and the function then returns false with the text unchanged.
  const Case cases[] = {
      {"HEAD{0}SHOT", true, "HEAD\nSHOT"},
      {"BEST {1}", true, "BEST {1}"},
      {"{1}!", true, "{1}!"},
      {"{{0}} and }}", true, "{0} and }"},
      {"", true, ""},
      {"Привет{0}мир", true, "Привет\nмир"},
      // Malformed: returned as written.
      {"{2} points", false, "{2} points"},
      {"{0:D2}", false, "{0:D2}"},
      {"{0,5}", false, "{0,5}"},
      {"open {", false, "open {"},
      {"close } brace", false, "close } brace"},
      {"{name}", false, "{name}"},
      {"{0", false, "{0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.translation);
    // Old content in the output must be replaced, not appended to; the row with the empty
    // translation would show it left behind.
    std::string out = "stale";
    EXPECT_EQ(TextItem::FormatTranslation(c.translation, out), c.wellFormed);
    EXPECT_EQ(out, c.result);
  }
}

TEST_F(TextItemTest, MalformedTranslationShowsAsWrittenAndIsLogged) {
  TextItem item;
  item.SetName("msg.broken");
  // Slot 2 is not supported, so this text fails to format.
  item.Text.push_back({&english, "SCORE {2}", nullptr, nullptr, 0});
  std::vector<std::string> lines;
  auto previous = platform::core::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  const std::string text = item.GetText();
  // Restored before the checks, since the sink writes to a local vector.
  platform::core::Log::SetSink(previous);
  EXPECT_EQ(text, "SCORE {2}");
  ASSERT_EQ(lines.size(), 1u);
  // The log line names the item, so the broken translation can be found.
  EXPECT_NE(lines[0].find("msg.broken"), std::string::npos);
}

}  // namespace
}  // namespace Quendrix::DataAssets
