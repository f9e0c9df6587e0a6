// A game's start survives its text, and puts the game back in the state it
// was taken from: put into a fresh run, it is what that run then takes at
// the game's start. Damaged texts are refused with a reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/Persistence/SaveData.h"
#include "Scripts/Hacklands/Waves/SpawnEvent.h"
#include "content/Scenes/GameStart.h"
#include "tests/integration/GameWorld.h"

namespace {

using content::GameStart;
using game_testing::DataFolder;
using game_testing::GameWorld;
using platform::input::Input;

// Checks that a game's start can be carried between runs without loss, and that bad ones are
// turned away. Played takes a start from one world and alters it; the first test writes it as
// text, reads it back, applies it to a second world with another seed and captures it there, with
// ExpectSame comparing at each stage. The second test hands ReadGameStart damaged texts and
// ApplyGameStart an unknown mode. The size checks in ExpectSame are ASSERTs because the loops
// index both lists by the length of the first.
void ExpectSame(const GameStart& a, const GameStart& b) {
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.gameTime, b.gameTime);
  EXPECT_EQ(a.realTime, b.realTime);
  EXPECT_EQ(a.timeScale, b.timeScale);
  EXPECT_EQ(a.deltaTime, b.deltaTime);
  EXPECT_EQ(a.unscaledDeltaTime, b.unscaledDeltaTime);
  EXPECT_EQ(a.screenWidth, b.screenWidth);
  EXPECT_EQ(a.screenHeight, b.screenHeight);
  EXPECT_EQ(a.settings, b.settings);
  EXPECT_EQ(a.greenBlood, b.greenBlood);
  EXPECT_EQ(a.highScores, b.highScores);
  EXPECT_EQ(a.language, b.language);
  EXPECT_EQ(a.lastDraws, b.lastDraws);
  ASSERT_EQ(a.input.touches.size(), b.input.touches.size());
  for (size_t i = 0; i < a.input.touches.size(); ++i) {
    EXPECT_EQ(a.input.touches[i].fingerId, b.input.touches[i].fingerId);
    EXPECT_EQ(a.input.touches[i].position, b.input.touches[i].position);
  }
  EXPECT_EQ(a.input.mousePosition, b.input.mousePosition);
  EXPECT_EQ(a.input.mouseButtons, b.input.mouseButtons);
  EXPECT_EQ(a.input.keys, b.input.keys);
  EXPECT_EQ(a.input.hasFocus, b.input.hasFocus);
  EXPECT_EQ(a.input.mousePresent, b.input.mousePresent);
  EXPECT_EQ(a.input.touchSupported, b.input.touchSupported);
  ASSERT_EQ(a.queued.size(), b.queued.size());
  for (size_t i = 0; i < a.queued.size(); ++i) {
    EXPECT_EQ(a.queued[i].kind, b.queued[i].kind);
    EXPECT_EQ(a.queued[i].code, b.queued[i].code);
    EXPECT_EQ(a.queued[i].down, b.queued[i].down);
    EXPECT_EQ(a.queued[i].position, b.queued[i].position);
  }
}

// A start unlike a fresh run's in every part: another mode, late clocks,
// settings off, green blood, records, another language, draws made, input held.
GameStart Played(GameWorld& world) {
  // Starts from a real capture so that the names in settings, highScores and lastDraws are the
  // game's own; the loops below change only the values.
  GameStart start = content::CaptureGameStart(world.engine, *world.game);
  start.mode = world.game->Modes.back()->Name();
  // ExpectSame compares these doubles exactly, so the text must keep every digit that
  // distinguishes them.
  start.gameTime = 1234.5678901234;
  start.realTime = 2345.6789012345;
  start.deltaTime = 0.0123f;
  start.unscaledDeltaTime = 0.0234f;
  start.screenWidth = 1080;
  start.screenHeight = 1920;
  for (auto& [key, on] : start.settings) on = false;
  start.greenBlood = !start.greenBlood;
  int score = 100;
  // Each record gets its own number: the sum is stored in score and then in value, giving 1211,
  // 2322, 3433 and so on. Two records swapped on the way would therefore show.
  for (auto& [name, value] : start.highScores) value = score += 1111;
  const auto& languages = world.game->Store->Data->Texts->Languages;
  start.language = languages.back()->GUID;
  for (auto& [name, draws] : start.lastDraws) draws = {1, 0};
  start.input.touches.push_back({3, platform::input::TouchPhase::Stationary, {12.5f, 700.25f}});
  start.input.mousePosition = {200.75f, 300.5f};
  start.input.mouseButtons[0] = true;
  start.input.keys[size_t(platform::input::Key::Space)] = true;
  start.input.mousePresent = false;
  start.input.touchSupported = true;
  start.queued.push_back(
      {Input::EventKind::Key, platform::input::TouchPhase::Began, false, int(platform::input::Key::Escape), {0, 0}});
  return start;
}

TEST(GameStartTest, AStartPutIntoAFreshRunIsWhatThatRunTakes) {
  // The folders are declared before the worlds that use them, so they are destroyed, and removed
  // from disk, after those worlds.
  DataFolder taken{"start-taken"}, given{"start-given"};
  GameWorld from(taken.path);
  const GameStart start = Played(from);
  // An empty list would compare equal whatever happened to it, so the test insists that there are
  // settings and draws to carry.
  ASSERT_FALSE(start.settings.empty());
  ASSERT_FALSE(start.lastDraws.empty());
  std::string why;
  const auto read = content::ReadGameStart(content::WriteGameStart(start), why);
  // Must stop the test on failure, since the lines below dereference the result.
  ASSERT_TRUE(read) << why;
  ExpectSame(*read, start);

  // Has its own folder and seed 99 instead of the default 3, so agreement cannot come from shared
  // files or an equal seed. Building a GameWorld also resets the static TheTime, so everything
  // needed from the first world is taken before this.
  GameWorld to(given.path, 99);
  ASSERT_TRUE(content::ApplyGameStart(to.engine, *to.game, *read, why)) << why;
  ExpectSame(content::CaptureGameStart(to.engine, *to.game), start);
  // The game scene reads its record from the data folder: the start's scores and language are there.
  to.game->Store->Load();
  ExpectSame(content::CaptureGameStart(to.engine, *to.game), start);
  // This flag is static and outlives both worlds, so it is put back to false for the tests that
  // follow in the same process.
  Quendrix::DismemberDoll::BodyPart::Green = false;
}

TEST(GameStartTest, DamagedStartsAreRefusedWithAReason) {
  DataFolder folder{"start-damaged"};
  GameWorld world(folder.path);
  const std::string good = content::WriteGameStart(content::CaptureGameStart(world.engine, *world.game));
  // The good start with one field (of its own or of its input) replaced.
  const auto with = [&good](const std::string& field, const std::string& value) {
    // Parses the good text anew on each call, so every case carries one damage and none adds up.
    auto text = nlohmann::json::parse(good);
    // Binds a reference into the parsed text, so the assignment below changes the text itself. A
    // field that the input part has is replaced there; any other goes to the top level.
    auto& holder = text["input"].contains(field) ? text["input"] : text;
    holder[field] = nlohmann::json::parse(value);
    return text.dump();
  };
  // Each damaged text is paired with words its reason must contain. The first two are not objects,
  // the third lacks its fields, and the rest are good but for one field: for example, a numeric
  // mode, a zero width, or eleven touches, numbered 0 to 10.
  const std::pair<std::string, const char*> cases[] = {
      {"", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {"{}", "damaged"},
      {with("mode", "7"), "damaged"},
      {with("gameTime", "-1"), "a time out of range"},
      {with("screen", "[0, 960]"), "a screen size out of range"},
      {with("screen", "[540, 70000]"), "a screen size out of range"},
      {with("buttons", "[true]"), "damaged"},
      {with("queued", "[[3, 0, true, 99, 0, 0]]"), "damaged"},
      {with("queued", "[[9, 0, true, 0, 0, 0]]"), "damaged"},
      {with("touches",
            "[[0, 1, 2], [1, 1, 2], [2, 1, 2], [3, 1, 2], [4, 1, 2], [5, 1, 2], [6, 1, 2], [7, 1, 2], "
            "[8, 1, 2], [9, 1, 2], [10, 1, 2]]"),
       "damaged"},
  };
  for (const auto& [text, reason] : cases) {
    std::string why;
    EXPECT_FALSE(content::ReadGameStart(text, why)) << text;
    EXPECT_NE(why.find(reason), std::string::npos) << why << " for " << text;
  }
  std::string why;
  GameStart unknown = content::CaptureGameStart(world.engine, *world.game);
  // This start never passes through text: the mode's name is looked at when it is applied to a
  // game, and the reason must repeat that name.
  unknown.mode = "Juggler";
  EXPECT_FALSE(content::ApplyGameStart(world.engine, *world.game, unknown, why));
  EXPECT_NE(why.find("Juggler"), std::string::npos) << why;
}

}  // namespace
