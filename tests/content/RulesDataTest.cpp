// The modes and waves files: the shipped ones load into playable modes, and
// damaged ones name the file and field of each fault and keep the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Waves/SpawnEvent.h"
#include "Scripts/Hacklands/Waves/SpawnWave.h"
#include "Scripts/Hacklands/Waves/WaveList.h"
#include "Scripts/MaterialTools/MaterialSet.h"
#include "content/ModeTable.h"
#include "content/Modes.h"
#include "content/Props.h"
#include "content/Texts.h"
#include "content/Waves.h"
#include "platform/core/AssetPaths.h"
#include "platform/scene/AssetRegistry.h"
#include "tests/support/ShippedModes.h"

namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture object for each test, so every test starts with an empty registry and
// writes into a folder that the previous destructor has removed. The process id in the folder's
// name keeps test programs that run at the same time out of each other's files.
class RulesDataTest : public ::testing::Test {
 protected:
  RulesDataTest() : dir(fs::temp_directory_path() / ("rules_data_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~RulesDataTest() override { fs::remove_all(dir); }

  // The stream is a temporary, so the file is flushed and closed at the end of that statement,
  // before a caller reads the path. Writing the same name again replaces the content, which lets
  // the loops below reuse one file name. The name matters: the expected problem lines begin with
  // it.
  std::string Write(const char* name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }

  fs::path dir;
  platform::scene::AssetRegistry assets;
};

TEST_F(RulesDataTest, ShippedFilesMakeBothModesWithWavesThatBuildUp) {
  EXPECT_TRUE(content::CheckModesFile(platform::core::AssetPath("modes.json")).empty());
  EXPECT_TRUE(content::CheckWavesFile(platform::core::AssetPath("waves.json")).empty());
  // Texts, props and waves go into the registry before the modes, because a mode refers to its
  // intro text and wave list by name. With the texts not loaded, LoadModes counts the intro text
  // as missing, as LoadingGoesOnPastBadFieldsWithDefaults shows.
  content::LoadTexts(assets, platform::core::AssetPath("texts.json"));
  content::InstallProps(assets);
  const auto waves = content::LoadWaves(assets, platform::core::AssetPath("waves.json"));
  // gtest evaluates what follows << only when the check fails, so front() is called only on a list
  // that holds something.
  EXPECT_TRUE(waves.Problems.empty()) << waves.Problems.front();
  const auto modes = content::LoadModes(assets, platform::core::AssetPath("modes.json"));
  EXPECT_TRUE(modes.Problems.empty()) << modes.Problems.front();
  ASSERT_EQ(modes.Modes.size(), 2u);
  const Hacklands::GameMode& classic = *assets.Find<Hacklands::GameMode>(testing_support::kClassicMode);
  const Hacklands::GameMode& clown = *assets.Find<Hacklands::GameMode>(testing_support::kClownMode);
  EXPECT_TRUE(classic.GameOverWhenOutOfLives);
  EXPECT_FALSE(classic.UseTimeLimit);
  EXPECT_TRUE(clown.UseTimeLimit);
  EXPECT_GE(clown.MaxTimeLimitInMs, clown.InitialTimeLimitInMs);
  for (const auto* mode : {&classic, &clown}) {
    ASSERT_NE(mode->Waves, nullptr);
    ASSERT_NE(mode->IntroText, nullptr);
    ASSERT_NE(mode->HighScore, nullptr);
    ASSERT_NE(mode->BackgroundPrefab, nullptr);
    // With one skin in each mode, comparing the first materials further down compares the whole
    // sets.
    EXPECT_EQ(mode->ZombieSkins->Size(), 1);
    EXPECT_GE(mode->Waves->Waves.size(), 4u);
    // Harder waves come faster: the mean delay of the last wave is below the first's.
    auto meanDelay = [](const Hacklands::SpawnWave& w) {
      float sum = 0;
      // Each step counts with the middle of its range: steps of 1 to 2 and 3 to 3 give (1.5 + 3) /
      // 2 = 2.25. A wave without steps would give 0 / 0, a NaN, and EXPECT_LT fails on that.
      for (const auto& s : w.StepList) sum += (s.DelayMin + s.DelayMax) / 2;
      return sum / float(w.StepList.size());
    };
    EXPECT_LT(meanDelay(*mode->Waves->Waves.back()), meanDelay(*mode->Waves->Waves.front()));
  }
  EXPECT_NE(classic.ZombieSkins->_materials[0], clown.ZombieSkins->_materials[0]);
  // Each multiplier level takes at least as many points as the one before.
  const auto* steps = assets.Find<content::MultiplierSteps>(content::MultiplierSteps::kName);
  ASSERT_NE(steps, nullptr);
  ASSERT_GE(steps->Steps.size(), 2u);
  EXPECT_TRUE(std::is_sorted(steps->Steps.begin(), steps->Steps.end()));
  EXPECT_EQ(modes.Current->Reference, &classic);
}

TEST_F(RulesDataTest, DamagedFilesNameTheFileAndFieldOfEachFault) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Names such as "x", "t" and "w" match no asset, and that is no fault here: CheckModesFile is
  // given a path and no registry. In the time limit case 10 is below 5000; the last case has
  // neither a time limit nor gameOverWhenOutOfLives, so nothing would end the game.
  const Case modeCases[] = {
      {"{ not json", "modes.json: not valid JSON"},
      {R"({"modes": []})", "modes.json: modes: missing, empty or not a list"},
      {R"({"modes": [{"name": "A", "lives": -2, "useTimeLimit": true, "skins": ["x"], "introText": "t",
           "highScore": "h", "waves": "w"}]})",
       "modes.json: modes[0] (A).lives: not a whole number from 0"},
      {R"({"modes": [{"name": "A", "useTimeLimit": true, "initialTimeLimitInMs": 5000, "maxTimeLimitInMs": 10,
           "skins": ["x"], "introText": "t", "highScore": "h", "waves": "w"}]})",
       "modes.json: modes[0] (A).maxTimeLimitInMs: below initialTimeLimitInMs"},
      {R"({"modes": [{"name": "A", "skins": ["x"], "introText": "t", "highScore": "h", "waves": "w"}]})",
       "modes.json: modes[0] (A): a game of this mode never ends"},
  };
  for (const Case& c : modeCases) {
    const auto problems = content::CheckModesFile(Write("modes.json", c.text));
    ASSERT_FALSE(problems.empty()) << c.text;
    // rfind with position 0 can match only at the start of the line and gives npos otherwise, so
    // this is a "starts with" test. Only the first problem is compared; a damaged file may report
    // more after it.
    EXPECT_EQ(problems.front().rfind(c.expected, 0), 0u) << problems.front();
  }
  // Steps are named by position: lists.L[0][0] is the first step of the first wave of list L. The
  // pair [2, 1] is refused because its least delay is above its greatest, and in [100, 0, 300] the
  // entry at index 1 is the one named.
  const Case waveCases[] = {
      {R"({"spawns": {"A": {"spawners": ["S"]}}, "lists": {"L": [[{"spawn": "B", "delay": 1}]]}})",
       "waves.json: lists.L[0][0].spawn: no spawn named B"},
      {R"({"spawns": {"A": {"spawners": ["S"]}}, "lists": {"L": [[{"spawn": "A", "delay": [2, 1]}]]}})",
       "waves.json: lists.L[0][0].delay: needs 0 <= min <= max"},
      {R"({"spawns": {"A": {"spawners": ["S"]}}, "lists": {"L": [[]]}})",
       "waves.json: lists.L[0]: needs at least one step"},
      {R"({"spawns": {"A": {}}, "lists": {"L": [[{"spawn": "A", "delay": 1}]]}})",
       "waves.json: spawns.A: launches nothing"},
      {R"({"spawns": {"A": {"spawners": ["S"]}}, "lists": {"L": [[{"spawn": "A", "delay": 1}]]},
           "multiplierSteps": [100]})",
       "waves.json: multiplierSteps: needs a list of at least two steps"},
      {R"({"spawns": {"A": {"spawners": ["S"]}}, "lists": {"L": [[{"spawn": "A", "delay": 1}]]},
           "multiplierSteps": [100, 0, 300]})",
       "waves.json: multiplierSteps[1]: not a whole number above 0"},
  };
  for (const Case& c : waveCases) {
    const auto problems = content::CheckWavesFile(Write("waves.json", c.text));
    ASSERT_FALSE(problems.empty()) << c.text;
    EXPECT_EQ(problems.front().rfind(c.expected, 0), 0u) << problems.front();
  }
}

TEST_F(RulesDataTest, LoadingGoesOnPastBadFieldsWithDefaults) {
  // The smallest bad piece is dropped and what surrounds it stays: spawn A loses its unknown bonus
  // but keeps its spawner, and the wave loses the step with the delay "soon" but keeps the other.
  // The waves are loaded first because mode M below asks for list L by name.
  const auto waves =
      content::LoadWaves(assets, Write("waves.json", R"({"spawns": {"A": {"spawners": ["S"], "bonus": ["Nope"]}},
        "lists": {"L": [[{"spawn": "A", "delay": [1, 2]}, {"spawn": "A", "delay": "soon"}]]}})"));
  EXPECT_EQ(waves.Problems.size(), 2u);  // the unknown bonus and the bad delay
  const auto* list = assets.Find<Hacklands::WaveList>("L");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Waves.size(), 1u);
  EXPECT_EQ(list->Waves[0]->StepList.size(), 1u);  // the good step is kept
  EXPECT_EQ(assets.Find<Hacklands::SpawnEvent>("A")->Spawner.size(), 1u);

  // This mode has no saveElement, board or button, yet LoadModes counts only the three faults
  // below. Those names are the business of CheckModesFile and LoadModeTable.
  const auto modes = content::LoadModes(
      assets, Write("modes.json", R"({"modes": [{"name": "M", "lives": "three", "gameOverWhenOutOfLives": true,
        "skins": ["ZombieClassic", "Missing"], "introText": "none", "highScore": "H", "waves": "L"}]})"));
  const auto* mode = assets.Find<Hacklands::GameMode>("M");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->Lives, 3);  // the default
  EXPECT_EQ(mode->Waves, list);
  // ZombieClassic is found and Missing is left out, so one skin of the two remains.
  EXPECT_EQ(mode->ZombieSkins->Size(), 1);
  EXPECT_EQ(modes.Problems.size(), 3u);  // lives, the missing skin, the missing text
  EXPECT_TRUE(content::LoadModes(assets, (dir / "absent.json").string()).Problems.front() ==
              "absent.json: cannot be read");
}

// Two modes that are sound, holding the elements and boards that saved records and boards already have.
std::string TwoModes(const std::string& from = "", const std::string& to = "") {
  std::string file = R"({"modes": [
    {"name": "A", "gameOverWhenOutOfLives": true, "skins": ["x"], "introText": "t", "highScore": "ha", "waves": "w",
     "saveElement": "HiScore", "board": "HKLDX_CLASSIC", "button": "menu.a", "buttonColour": [1, 0, 0]},
    {"name": "B", "gameOverWhenOutOfLives": true, "skins": ["x"], "introText": "t", "highScore": "hb", "waves": "w",
     "saveElement": "ClownHiScore", "board": "HKLDX_CLOWN", "button": "menu.b", "buttonColour": [0, 0, 1, 0.5]}]})";
  // Only the first match is replaced, so `from` must be text that the second mode alone holds in
  // order to damage that one. It must match to the space: when find returns npos, replace throws
  // std::out_of_range and the test fails.
  if (!from.empty()) file.replace(file.find(from), from.size(), to);
  return file;
}

TEST_F(RulesDataTest, TheModeTableNamesEachModesRecordElementBoardAndButton) {
  const std::string path = Write("modes.json", TwoModes());
  EXPECT_TRUE(content::CheckModesFile(path).empty());
  const content::ModeTable& table = content::LoadModeTable(assets, path);
  ASSERT_EQ(table.Modes.size(), 2u);
  // The second entry is the one read, since each of its values differs from the first mode's and a
  // mix-up between the entries would show.
  const content::ModeEntry& b = table.Modes[1];
  EXPECT_EQ(b.Name, "B");
  EXPECT_EQ(b.HighScore, "hb");
  EXPECT_EQ(b.SaveElement, "ClownHiScore");
  EXPECT_EQ(b.Board, "HKLDX_CLOWN");
  EXPECT_EQ(b.Button, "menu.b");
  EXPECT_EQ(b.ButtonColour, platform::core::Rgba(0, 0, 1, 0.5f));
  // Three numbers make an opaque colour: [1, 0, 0] gets alpha 1, while the four numbers of the
  // other mode keep their 0.5. These values are exact as floats, so they can be compared for
  // equality.
  EXPECT_EQ(table.Modes[0].ButtonColour, platform::core::Rgba(1, 0, 0, 1));
}

TEST_F(RulesDataTest, DamagedModeNamesAreReportedAndTheModeIsLeftOut) {
  struct Case {
    const char* from;  // replaced in the second mode
    const char* to;
    std::vector<const char*> problems;
    bool leftOut;
  };
  // Taking over HiScore gives two problems: mode B repeats a name, and ClownHiScore, which saved
  // records hold, is left without a mode. Dropping the board has the same double effect, while a
  // repeated highScore or button gives one. A bad colour is reported but costs the mode nothing;
  // [0, 2] is both too short and above 1.
  const Case cases[] = {
      {R"("saveElement": "ClownHiScore")",
       R"("saveElement": "HiScore")",
       {"modes[1] (B).saveElement: \"HiScore\" is another mode's already; the mode is left out",
        "modes: no mode keeps its high score in \"ClownHiScore\", which saved records hold"},
       true},
      {R"("board": "HKLDX_CLOWN", )",
       "",
       {"modes[1] (B).board: missing", "modes: no mode is played for the board \"HKLDX_CLOWN\""},
       true},
      {R"("highScore": "hb")", R"("highScore": "ha")", {"modes[1] (B).highScore: \"ha\" is another mode's"}, true},
      {R"("button": "menu.b")", R"("button": "menu.a")", {"modes[1] (B).button: \"menu.a\" is another mode's"}, true},
      {"[0, 0, 1, 0.5]",
       "[0, 2]",
       {"modes[1] (B).buttonColour: not a list of three or four numbers from 0 to 1"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problems.front());
    const std::string path = Write("modes.json", TwoModes(c.from, c.to));
    const auto problems = content::CheckModesFile(path);
    // The number of problems must match exactly, so an extra report fails too, but their order is
    // free: each expected line is searched for in the whole list.
    EXPECT_EQ(problems.size(), c.problems.size());
    for (const char* expected : c.problems)
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
        return line.rfind(std::string("modes.json: ") + expected, 0) == 0;
      })) << expected;
    // A new registry for each case keeps the table of an earlier case from being found again.
    platform::scene::AssetRegistry registry;
    EXPECT_EQ(content::LoadModeTable(registry, path).Modes.size(), c.leftOut ? 1u : 2u);
  }
}

}  // namespace
