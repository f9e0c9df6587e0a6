/*
 * Checks how texts.json becomes the languages and texts that the game shows. CheckTextsFile only
 * reports faults, while LoadTexts also puts what is usable into an AssetRegistry and returns it
 * with its problems. The damage tests write a file into the fixture's folder, often one that
 * FileWith builds from sound languages, and then look for the expected problem and for what was
 * kept. GetText answers in the language held by the IdentifierReference last given to
 * TextList::Init. That pointer is shared by the whole program, so a test must set it before
 * reading texts and TearDown clears it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "content/Texts.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/scene/AssetRegistry.h"

namespace content {
namespace {

using Quendrix::DataAssets::IdentifierReference;
using Quendrix::DataAssets::TextItem;
using Quendrix::DataAssets::TextList;

// Without the environment variable the path is relative to the working directory, so the tests
// must then be run from the folder that holds assets.
std::string RealTextsPath() {
  const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
  return (std::filesystem::path(source ? source : ".") / "assets" / "texts.json").string();
}

// Finds `what` anywhere in a line, so callers can name just the field and leave the wording of the
// message free.
bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& line : lines)
    if (line.find(what) != std::string::npos) return true;
  return false;
}

// The test's name is part of the folder's name, so different tests running in separate processes
// don't overwrite each other's texts.json.
class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Damaged files are expected here, so log lines are swallowed. The earlier sink is kept
    // because TearDown has to put it back for the tests that follow.
    previousSink = platform::core::Log::SetSink([](std::string_view) {});
    dir = std::filesystem::temp_directory_path() /
          ("texts_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The tests hand Init the address of a local variable, which is gone by now; the shared
    // pointer must not be left on it.
    TextList::Init(nullptr);
    platform::core::Log::SetSink(previousSink);
    std::filesystem::remove_all(dir);
  }
  std::string Write(const std::string& text) {
    const std::string path = (dir / "texts.json").string();
    // Binary mode keeps the bytes as given, with no change of line ends on any platform.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  platform::core::Log::Sink previousSink;
  std::filesystem::path dir;
};

// The order matters: TextList selects its languages by position, and kNames uses the same index.
// The eighth, Portuguese, has no place of its own there and serves as the added language. FileWith
// can therefore be asked for eight at most.
constexpr const char* kCodes[] = {"en", "ru", "es", "fr", "de", "nl", "it", "pt"};
constexpr const char* kNames[] = {"English", "Russian", "Spanish", "French",
                                  "German",  "Dutch",   "Italian", "Portuguese"};

// `count` languages without fonts, each with its button's text, then `texts`
// and the buttons' texts, translated into every language.
std::string FileWith(const std::string& texts, int count = 7) {
  std::string languages, labels;
  for (int i = 0; i < count; ++i) {
    // The index fills the last place of the GUIDs below, which makes them 36 characters long only
    // while it is a single digit. The texts' GUIDs carry 0001 in their fourth group, so they never
    // equal those of the languages.
    const std::string code = kCodes[i], n = std::to_string(i);
    languages += std::string(i ? "," : "") + R"({"code": ")" + code + R"(", "name": ")" + kNames[i] +
                 R"(", "guid": "00000000-0000-0000-0000-00000000000)" + n + R"(", "label": "lang.)" + code + R"("})";
    std::string translations;
    // A button's text is the same in every language: lang.ru reads "Russian" seven times in a file
    // of seven.
    for (int t = 0; t < count; ++t)
      translations += std::string(t ? "," : "") + "\"" + kCodes[t] + "\": \"" + kNames[i] + "\"";
    labels += R"(, {"id": "lang.)" + code + R"(", "guid": "00000000-0000-0000-0001-00000000000)" + n +
              R"(", "text": {)" + translations + "}}";
  }
  // Each label starts with a comma so that it can follow the caller's texts, which must not end
  // with one. With no texts before it, substr(1) drops that first comma, since JSON allows none at
  // the start of a list.
  const std::string list = texts.empty() ? labels.substr(1) : texts + labels;
  return R"({"languages": [)" + languages + R"(], "texts": [)" + list + "]}";
}

TEST_F(TextsTest, TheGamesTextFileIsSound) {
  const std::vector<std::string> problems = CheckTextsFile(RealTextsPath());
  // One failure for each problem, so a single run lists them all.
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(TextsTest, EveryCharacterOfTheGamesTextsIsInTheFont) {
  platform::scene::AssetRegistry assets;
  platform::render::Font font;
  ASSERT_TRUE(font.LoadFromFile(platform::render::Font::DefaultFontPath()));
  const TextsLoadResult loaded = LoadTexts(assets, RealTextsPath());
  // With no texts the loops below would check nothing and still pass.
  ASSERT_FALSE(loaded.Texts.empty());
  IdentifierReference current;
  TextList::Init(&current);
  for (auto* language : loaded.List->Languages) {
    current.SetVariable(language);
    for (const TextItem* item : loaded.Texts) {
      const std::string text = item->GetText();
      // The loop has no step of its own: NextCodepoint takes i by reference and moves it past all
      // the bytes of one character. A Cyrillic letter, for one, takes two bytes in UTF-8.
      for (size_t i = 0; i < text.size();) {
        const uint32_t codepoint = platform::render::Font::NextCodepoint(text, i);
        // A line break, as in "ИГРА\nОКОНЧЕНА", is not drawn and needs no glyph.
        if (codepoint != '\n') {
          EXPECT_TRUE(font.HasGlyph(codepoint)) << item->Name() << " U+" << std::hex << codepoint;
        }
      }
    }
  }
}

TEST_F(TextsTest, LoadsLanguagesTextsAndFontsIntoTheRegistry) {
  platform::scene::AssetRegistry assets;
  // The font must be registered before the texts are loaded: a language that names a font asset
  // not in the registry is reported as a problem, and Problems has to be empty here.
  const auto& font = assets.Create<platform::render::Font>("DejaVuSans");
  const TextsLoadResult loaded = LoadTexts(assets, RealTextsPath());
  EXPECT_TRUE(loaded.Problems.empty());
  ASSERT_NE(loaded.List, nullptr);
  EXPECT_EQ(assets.Find<TextList>(kTextListName), loaded.List);
  ASSERT_EQ(loaded.List->Languages.size(), 7u);
  EXPECT_EQ(loaded.List->Languages[0]->Name(), "English");
  // The authored GUIDs are kept: the save file stores them.
  const auto file = nlohmann::json::parse(std::ifstream(RealTextsPath()));
  // Compared with the file itself, so the test holds when entries change but fails when the loader
  // makes up a GUID.
  EXPECT_EQ(loaded.List->Languages[4]->GUID, file["languages"][4]["guid"].get<std::string>());
  EXPECT_EQ(loaded.Texts[0]->GUID, file["texts"][0]["guid"].get<std::string>());

  const TextItem* play = assets.Find<TextItem>("menu.play");
  ASSERT_NE(play, nullptr);
  ASSERT_EQ(play->Text.size(), 7u);
  EXPECT_EQ(play->GUID.size(), 36u);
  EXPECT_EQ(play->GetFont(), &font);

  IdentifierReference current;
  TextList::Init(&current);
  loaded.List->SetRussian();
  EXPECT_EQ(play->GetText(), "ИГРАТЬ");
  EXPECT_EQ(assets.Find<TextItem>("menu.game_over")->GetText(), "ИГРА\nОКОНЧЕНА");
  loaded.List->SetGerman();
  // GetText fills in nothing, so the placeholder {1} comes back as written.
  EXPECT_EQ(assets.Find<TextItem>("hud.best_value")->GetText(), "REKORD {1}");
}

TEST_F(TextsTest, DamagedFieldsAreReportedAndTheRestIsKept) {
  // Problems are numbered by place in this list, from 0. The second entry has a bad GUID, a {2}
  // without a {1}, a number for a text, no Dutch and an unknown language. The third repeats the id
  // "ok", the fourth has no id, and the fifth reuses the first one's GUID and holds a lone brace.
  const std::string path = Write(FileWith(R"(
    {"id": "ok", "guid": "10000000-0000-0000-0000-000000000000",
     "text": {"en": "A", "ru": "Б", "es": "C", "fr": "D", "de": "E", "nl": "F", "it": "G"}},
    {"id": "gaps", "guid": "NOT-A-GUID",
     "text": {"en": "Hi {2}", "ru": 5, "es": "x", "fr": "x", "de": "x", "it": "x", "xx": "?"}},
    {"id": "ok", "guid": "20000000-0000-0000-0000-000000000000", "text": {}},
    {"guid": "30000000-0000-0000-0000-000000000000"},
    {"id": "twice", "guid": "10000000-0000-0000-0000-000000000000",
     "text": {"en": "}", "ru": "x", "es": "x", "fr": "x", "de": "x", "nl": "x", "it": "x"}}
  )"));
  platform::scene::AssetRegistry assets;
  const TextsLoadResult loaded = LoadTexts(assets, path);
  const std::vector<std::string> checked = CheckTextsFile(path);
  EXPECT_EQ(checked, loaded.Problems);
  for (const char* expected :
       {"texts[1] (gaps).guid", "texts[1] (gaps).text.en", "texts[1] (gaps).text.ru: not a text",
        "texts[1] (gaps).text.nl: missing", "texts[1] (gaps).text.xx: unknown language", "texts[2] (ok).id: used twice",
        "texts[3].id", "texts[4] (twice).guid", "texts[4] (twice).text.en"})
    EXPECT_TRUE(Mentions(loaded.Problems, expected)) << expected;
  for (const std::string& line : loaded.Problems) EXPECT_EQ(line.rfind("texts.json: ", 0), 0u) << line;

  // Of the five entries the repeated id and the one without an id are dropped, which leaves three;
  // the other faults cost no entry.
  EXPECT_EQ(loaded.Texts.size(), 3u + 7u);  // and the language buttons' texts
  const TextItem* gaps = assets.Find<TextItem>("gaps");
  ASSERT_NE(gaps, nullptr);
  EXPECT_EQ(gaps->GUID.size(), 36u);  // a fresh GUID in place of the bad one
  IdentifierReference current;
  TextList::Init(&current);
  loaded.List->SetDutch();
  EXPECT_EQ(gaps->GetText(), "Hi {2}");  // no Dutch: the first entry, shown as written
  loaded.List->SetSpanish();
  EXPECT_EQ(gaps->GetText(), "x");
}

TEST_F(TextsTest, UnreadableFilesKeepTheGameGoing) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    const char* problem;
  };
  const Case cases[] = {
      {"missing", "", "cannot be read"},
      {"truncated", R"({"languages": [)", "not valid JSON"},
      {"not an object", "[1, 2]", "not a JSON object"},
      {"no lists", "{}", "languages: missing or not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.text.empty() ? (dir / "absent.json").string() : Write(c.text);
    platform::scene::AssetRegistry assets;
    const TextsLoadResult loaded = LoadTexts(assets, path);
    // The list must exist even when nothing could be read, only empty.
    ASSERT_NE(loaded.List, nullptr);
    EXPECT_TRUE(loaded.List->Languages.empty());
    EXPECT_TRUE(Mentions(loaded.Problems, c.problem));
  }
}

TEST_F(TextsTest, DamagedLanguagesAreReported) {
  struct Case {
    const char* from;  // replaced in the file of seven sound languages
    const char* to;
    const char* problem;
  };
  // Each fault is reported but the language stays, so all seven remain. In the first case Russian,
  // at index 1, takes the code "de"; German at index 4 comes second and is the one called a
  // repeat.
  const Case cases[] = {
      {R"("code": "ru")", R"("code": "de")", "languages[4].code: \"de\" is used twice"},
      {R"("name": "Russian")", R"("name": "German")", "languages[1].name: \"German\" where \"Russian\" belongs"},
      {R"("label": "lang.es")", R"("label": "lang.nope")", "languages[2].label: no text named \"lang.nope\""},
      {R"(, "label": "lang.fr")", "", "languages[3].label: missing"},
      {R"("name": "English")", R"("name": "English", "font": "Nope")",
       "languages[0].font: no font asset named \"Nope\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    std::string file = FileWith("");
    file.replace(file.find(c.from), std::string_view(c.from).size(), c.to);
    platform::scene::AssetRegistry assets;
    const TextsLoadResult loaded = LoadTexts(assets, Write(file));
    EXPECT_EQ(loaded.List->Languages.size(), 7u);
    EXPECT_TRUE(Mentions(loaded.Problems, c.problem));
  }
  // The TextList selects its seven languages by position: a file without the last is short of one.
  EXPECT_TRUE(Mentions(CheckTextsFile(Write(FileWith("", 6))), "languages: no Italian at position 6"));
  EXPECT_TRUE(Mentions(CheckTextsFile(Write(R"({"languages": [], "texts": []})")), "needs at least one language"));
}

TEST_F(TextsTest, AnEighthLanguageIsItsEntryAndItsTranslations) {
  const std::string path = Write(FileWith(R"(
    {"id": "hello", "guid": "10000000-0000-0000-0000-000000000000",
     "text": {"en": "Hi", "ru": "x", "es": "x", "fr": "x", "de": "x", "nl": "x", "it": "x", "pt": "Olá"}})",
                                          8));
  EXPECT_TRUE(CheckTextsFile(path).empty());
  platform::scene::AssetRegistry assets;
  const TextsLoadResult loaded = LoadTexts(assets, path);
  EXPECT_TRUE(loaded.Problems.empty());
  ASSERT_EQ(loaded.List->Languages.size(), 8u);
  ASSERT_EQ(loaded.Table->Languages.size(), 8u);
  EXPECT_EQ(loaded.Table->Languages[7].Label, "lang.pt");
  EXPECT_EQ(loaded.Table->Find("pt"), loaded.List->Languages[7]);
  EXPECT_EQ(loaded.Table->Find("xx"), nullptr);
  IdentifierReference current;
  TextList::Init(&current);
  // The added language is looked up by its code and set directly, since the named selectors cover
  // only the first seven.
  current.SetVariable(loaded.Table->Find("pt"));
  EXPECT_EQ(assets.Find<TextItem>("hello")->GetText(), "Olá");
  loaded.List->SetItalian();  // the named positions still select theirs
  EXPECT_EQ(current.Variable(), loaded.Table->Find("it"));
}

}  // namespace
}  // namespace content
