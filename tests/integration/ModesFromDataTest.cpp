// The game modes and languages come from the data files: the shipped ones
// are named alike by the saved record, the boards and the menus, and a third
// mode and an eighth language written into copies of the files alone are
// played, saved, submitted and chosen like the shipped ones.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/MenusStandalone.h"
#include "content/ModeTable.h"
#include "content/Modes.h"
#include "content/Texts.h"
#include "platform/core/AssetPaths.h"
#include "platform/social/LeaderboardService.h"
#include "platform/ui/Button.h"
#include "tests/integration/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using game_testing::DataFolder;
using game_testing::GameWorld;
using nlohmann::json;

// Searches depth first, the object itself before its children. An inactive object ends the search
// of its whole branch, so a button on a hidden menu counts as absent and callers must open that
// menu first. An object with the right name but no Button component does not stop the search; its
// children are still tried.
platform::ui::Button* FindButton(platform::scene::SceneObject& object, const std::string& name) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (object.Name() == name)
    if (auto* button = object.GetComponent<platform::ui::Button>()) return button;
  for (auto* child : object.GetTransform().Children())
    if (auto* button = FindButton(child->Object(), name)) return button;
  return nullptr;
}

// The active button named `name` anywhere in the main-menu scene, or none.
platform::ui::Button* MainMenuButton(GameWorld& world, const std::string& name) {
  auto* scene = world.engine.Scenes().GetSceneByBuildIndex(content::kMainMenuScene);
  std::vector<platform::scene::SceneObject*> roots;
  // With the scene not loaded, roots stays empty and the result is null, the same answer as for a
  // button that is hidden or missing.
  if (scene) scene->GetRootObjects(roots);
  for (auto* root : roots)
    if (auto* button = FindButton(*root, name)) return button;
  return nullptr;
}

// Opens the main menu and waits until it is shown.
void OpenMainMenu(GameWorld& world) {
  world.engine.Scenes().LoadSceneNow(content::kMainMenuScene);
  // A fixed ten frames, not a wait on a condition; the button searches that follow depend on the
  // menu being active by then.
  world.Step(10);
}

// Parsing throws on malformed text, so a broken file ends the test instead of giving an empty
// value.
json ReadJson(const fs::path& path) { return json::parse(std::ifstream(path)); }

TEST(ModesFromDataTest, TheShippedModesAndLanguagesAreNamedAlikeEverywhere) {
  DataFolder folder{"modes-shipped"};
  GameWorld world{folder.path};
  const content::ModeTable& table = *world.game->Menus.Modes;
  const json modes = ReadJson(platform::core::AssetPath("modes.json"));
  // Fatal on a mismatch, because the loop below uses one index for both the table and the JSON
  // array.
  ASSERT_EQ(table.Modes.size(), modes["modes"].size());
  // The saved record and the boards keep the names they always had.
  const std::vector<std::string> elements = {"HiScore", "ClownHiScore"};
  // Both lists follow the order of modes.json: entry 0 belongs to the first mode, entry 1 to the
  // second. They have to grow with that file, since the loop indexes elements by the mode's
  // position.
  const std::vector<std::string> boards = {"HKLDX_CLASSIC", "HKLDX_CLOWN"};
  const auto& record = world.game->Store->Data->_highScores;
  ASSERT_EQ(record.size(), table.Modes.size());
  EXPECT_EQ(world.game->Leaderboards->_iosLeaderboardID, boards);
  OpenMainMenu(world);
  for (size_t i = 0; i < table.Modes.size(); ++i) {
    SCOPED_TRACE(table.Modes[i].Name);
    Hacklands::GameMode* mode = world.game->Modes[i];
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Name(), modes["modes"][i]["name"].get<std::string>());
    EXPECT_EQ(record[i].Element, elements[i]);
    // Compares the score objects themselves, not their values: the record, the mode and the game
    // must share one object, or a new score would reach only some of them.
    EXPECT_EQ(record[i].Score, mode->HighScore);
    EXPECT_EQ(world.game->HighScores[i], mode->HighScore);
    EXPECT_EQ(world.game->Leaderboards->BoardOf(*mode), int(i));
    platform::ui::Button* button = MainMenuButton(world, table.Modes[i].Button);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(world.engine.Assets().Find<Quendrix::DataAssets::TextItem>(table.Modes[i].Button), nullptr);
  }
  // Each language of the file has its button in the language menu, which chooses it.
  const json texts = ReadJson(platform::core::AssetPath("texts.json"));
  const auto& languages = world.game->Menus.Languages->Languages;
  ASSERT_EQ(languages.size(), texts["languages"].size());
  auto* current = world.game->Store->Data->CurrentLanguage;
  // The language buttons can be found only once their menu is active, hence this press and the
  // frames after it. The mode buttons were looked up before it, while the main menu was showing.
  MainMenuButton(world, "menu.language")->OnClicked.Invoke();
  world.Step(5);
  for (size_t i = 0; i < languages.size(); ++i) {
    SCOPED_TRACE(languages[i].Code);
    EXPECT_EQ(languages[i].Code, texts["languages"][i]["code"].get<std::string>());
    EXPECT_EQ(languages[i].Id, world.game->Store->Data->Texts->Languages[i]);
    platform::ui::Button* button = MainMenuButton(world, languages[i].Label);
    ASSERT_NE(button, nullptr);
    button->OnClicked.Invoke();
    EXPECT_EQ(current->Variable(), languages[i].Id);
  }
}

// The shipped assets copied, with a third mode (a short timed one) and an eighth language.
struct ExtendedAssets {
  // The process id keeps the copies of test processes running side by side apart; a leftover
  // folder of the same name is removed first.
  ExtendedAssets() : root(fs::temp_directory_path() / ("hl-extended-assets-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::copy(platform::core::AssetRoot(), root, fs::copy_options::recursive);
    json modes = ReadJson(root / "modes.json");
    // Starts from a complete shipped entry, so each field not overwritten below keeps a valid
    // value; those that identify the mode are replaced.
    json zen = modes["modes"][1];
    zen["name"] = "Zen";
    zen["highScore"] = "ZenHighScore";
    zen["saveElement"] = "ZenHiScore";
    zen["board"] = "HKLDX_ZEN";
    zen["button"] = "menu.zen";
    // Start and maximum are both 1000 ms, so a round begins with one second on the clock and
    // cannot be extended past it.
    zen["initialTimeLimitInMs"] = zen["maxTimeLimitInMs"] = 1000;
    modes["modes"].push_back(zen);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(root / "modes.json") << modes.dump(2);

    json texts = ReadJson(root / "texts.json");
    json portuguese = texts["languages"][0];
    portuguese["code"] = "pt";
    portuguese["name"] = "Portuguese";
    portuguese["guid"] = "6b1d2f0e-3c4a-4e5f-8a9b-0c1d2e3f4a5b";
    portuguese["label"] = "lang.portuguese";
    texts["languages"].push_back(portuguese);
    // Gives every existing text a "pt" entry, taken from English. It runs before zenText is
    // copied, so that copy already has the key.
    for (json& text : texts["texts"]) text["text"]["pt"] = text["text"]["en"];
    json zenText = texts["texts"][0];
    zenText["id"] = "menu.zen";
    zenText["guid"] = "6b1d2f0e-3c4a-4e5f-8a9b-0c1d2e3f4a5c";
    for (json& translation : zenText["text"]) translation = "ZEN";
    // Set after the loop that wrote "ZEN" for every language, so only Portuguese reads "ZEN PT".
    // Seeing that string later proves the new language was used, not a fallback to another one.
    zenText["text"]["pt"] = "ZEN PT";
    json label = zenText;
    label["id"] = "lang.portuguese";
    label["guid"] = "6b1d2f0e-3c4a-4e5f-8a9b-0c1d2e3f4a5d";
    for (json& translation : label["text"]) translation = "Português";
    texts["texts"].push_back(zenText);
    texts["texts"].push_back(label);
    std::ofstream(root / "texts.json") << texts.dump(2);
    // Comes last: the copy above reads from the current root, and the new one must not be used
    // before both files are rewritten.
    platform::core::SetAssetRoot(root.string());
  }
  ~ExtendedAssets() {
    // The root holds for the whole process, so it is moved off this folder before the folder is
    // deleted; later tests would otherwise look for assets there.
    platform::core::SetAssetRoot("");
    fs::remove_all(root);
  }
  fs::path root;
};

TEST(ModesFromDataTest, AThirdModeAndAnEighthLanguageNeedOnlyTheirData) {
  // Declared before the worlds and therefore destroyed after them, so the copied files outlast
  // each world that loads them.
  ExtendedAssets assets;
  EXPECT_TRUE(content::CheckModesFile((assets.root / "modes.json").string()).empty());
  EXPECT_TRUE(content::CheckTextsFile((assets.root / "texts.json").string()).empty());
  DataFolder folder{"modes-third"};
  {
    // The inner block destroys this world before a second one opens the same data folder, so the
    // later checks read what was saved and not objects left in memory.
    GameWorld world{folder.path};
    Hacklands::GameMode* zen = world.game->Mode("Zen");
    ASSERT_NE(zen, nullptr);
    OpenMainMenu(world);

    // The eighth language is chosen in the language menu and read by every text.
    MainMenuButton(world, "menu.language")->OnClicked.Invoke();
    world.Step(5);
    platform::ui::Button* portuguese = MainMenuButton(world, "lang.portuguese");
    ASSERT_NE(portuguese, nullptr);
    portuguese->OnClicked.Invoke();
    EXPECT_EQ(world.engine.Assets().Find<Quendrix::DataAssets::TextItem>("menu.zen")->GetText(), "ZEN PT");
    // Leaves the language menu; the frames after it let the main menu become active again, without
    // which the search for the new mode's button finds nothing.
    world.Escape();
    world.Step(10);

    // Its button starts a game of the third mode, which ends on its short limit.
    platform::ui::Button* button = MainMenuButton(world, "menu.zen");
    ASSERT_NE(button, nullptr);
    button->OnClicked.Invoke();
    ASSERT_GT(world.StepUntilState(Hacklands::GameRoot::STATE::SHOWING_GAME_MENU, 60 * 20), 0);
    EXPECT_EQ(world.game->CurrentMode->Reference, zen);
    // Written while the round is still running, so the report at its end carries 4321. Classic
    // gets a different number, 1200, so a mix-up between the two records would show after the
    // restart.
    zen->HighScore->SetValue(4321);
    world.game->Mode("Classic")->HighScore->SetValue(1200);
    ASSERT_GT(world.StepUntil([&] { return world.State() != Hacklands::GameRoot::STATE::SHOWING_GAME_MENU; }, 60 * 20),
              0);
    world.Step(2);  // the reports are answered
    auto* service = world.engine.Get<platform::social::LeaderboardService>();
    EXPECT_EQ(service->BestGames("HKLDX_ZEN", 5).size(), 1u);
    ASSERT_EQ(service->Best("HKLDX_ZEN", 1).size(), 1u);
    EXPECT_EQ(service->Best("HKLDX_ZEN", 1)[0].score, 4321);
  }
  // The record keeps the third mode's score beside the others', and the language.
  GameWorld fresh{folder.path};
  OpenMainMenu(fresh);
  EXPECT_EQ(fresh.game->Mode("Zen")->HighScore->Value(), 4321);
  EXPECT_EQ(fresh.game->Mode("Classic")->HighScore->Value(), 1200);
  // Looks the language up again by code in the new world, since the first world's objects are
  // gone.
  EXPECT_EQ(fresh.game->Store->Data->CurrentLanguage->Variable(), fresh.game->Menus.Languages->Find("pt"));
}

TEST(ModesFromDataTest, AModesFileThatCannotBeReadCostsNoSavedScore) {
  DataFolder data{"modes-unreadable"};
  const fs::path assets = data.path / "assets";
  fs::create_directories(assets);
  // The texts are intact, so the modes file is the one bad input.
  fs::copy_file(platform::core::AssetPath("texts.json"), assets / "texts.json");
  std::ofstream(assets / "modes.json") << "{ not json";
  std::ofstream(data.path / "save.bin") << "<root><HiScore>1200</HiScore><ClownHiScore>75</ClownHiScore></root>";
  {
    platform::scene::Engine engine;
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = data.path.string();
    systems.silent = true;
    platform::app::AddEngineSystems(engine, systems);
    // The damaged folder is passed to these menus alone and the process-wide asset root is
    // untouched, so the GameWorld below loads the shipped modes.
    content::MenusStandalone menus(engine, assets.string());
    EXPECT_TRUE(menus.Setup.Modes->Modes.empty());
    menus.Setup.Store->Load();
    // Saves while the mode table is empty, so no mode claims HiScore or ClownHiScore. Both
    // elements have to pass through load and save unclaimed for 1200 and 75 to be found again
    // below.
    menus.Setup.Store->Save(false);
    Quendrix::DataAssets::TextList::Init(nullptr);
  }
  GameWorld world{data.path};
  OpenMainMenu(world);
  EXPECT_EQ(world.game->Mode("Classic")->HighScore->Value(), 1200);
  EXPECT_EQ(world.game->Mode("Clown")->HighScore->Value(), 75);
}

}  // namespace
