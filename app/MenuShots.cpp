// menushots: draws one of the game's menus in a real window, over a stand-in
// for the play field, and writes the frame as a PNG, so each screen can be
// looked at in every language and window size.
//
//   menushots --screen options --language de --window 540x960 --out options.png [--switches-off]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariableReference.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/MenusStandalone.h"
#include "content/ModeTable.h"
#include "content/Scenes/LeaderboardsPanel.h"
#include "content/Texts.h"
#include "platform/app/EngineSystems.h"
#include "platform/app/WindowedLoop.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/social/LeaderboardService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {

// A dusky gradient where the game would show its play field.
void AddBackdrop(platform::scene::Engine& engine, platform::scene::Scene& scene) {
  // The rows run from (40, 18, 30) at t = 0 to (100, 28, 44) at t = 1, fully opaque. Dividing by
  // 63, the index of the last row, lets that row reach the end colour exactly.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 64; ++y) {
    const float t = float(y) / 63.0f;
    for (float v : {40 + 60 * t, 18 + 10 * t, 30 + 14 * t, 255.0f}) rgba.push_back(uint8_t(v));
  }
  // One pixel of width is enough, because the colour changes only from row to row and the fill is
  // stretched over the canvas.
  auto& texture = engine.Assets().Create<platform::render::Texture>("Backdrop", 1, 64, rgba);
  auto& canvas = scene.CreateObject("Backdrop");
  canvas.AddComponent<platform::ui::UIRect>();
  canvas.AddComponent<platform::ui::Canvas>().SortOrder = 0;
  auto& fill = scene.CreateObject("Fill", &canvas.GetTransform());
  fill.AddComponent<platform::ui::UIRect>().StretchToParent();
  fill.AddComponent<platform::ui::Image>().SetTexture(&texture);
}

// The board screen over the main menu, with a few scores and games in an in-memory service.
void ShowBoards(platform::scene::Engine& engine, platform::scene::Scene& scene, const content::MenuSetup& setup) {
  auto& boards = engine.Assets().Create<Hacklands::Leaderboards>("Leaderboards");
  // The ids are rebuilt in the order of the mode table, so a board's index is also its mode's
  // index. Clearing first keeps ids already there from shifting them.
  boards._iosLeaderboardID.clear();
  for (const content::ModeEntry& mode : setup.Modes->Modes) boards._iosLeaderboardID.push_back(mode.Board);
  auto* service = engine.Get<platform::social::LeaderboardService>();
  // Signing in comes before any score is reported. The empty callbacks here and below mean that
  // the outcome of these calls is ignored.
  service->SignIn({});
  // Three games on the first board and one on each other; the scores of those reported also rank on the board.
  struct Sample {
    int64_t score, seconds, cuts;
    bool reported;
  };
  const Sample first[] = {{12850, 312, 211, true}, {9400, 248, 160, true}, {780, 61, 19, false}};
  const Sample other[] = {{3120, 120, 77, true}};
  for (size_t board = 0; board < boards._iosLeaderboardID.size(); ++board) {
    const std::string& id = boards._iosLeaderboardID[board];
    // The two arrays differ in length and so in type; wrapping both in spans gives the conditional
    // one type to loop over.
    for (const Sample& game : board == 0 ? std::span<const Sample>(first) : std::span<const Sample>(other)) {
      if (game.reported) service->ReportScore(game.score, id, {});
      service->RecordGame({id, game.score, 0, game.seconds, game.cuts}, {});
    }
  }
  // The samples are in the service before the screen is built and shown.
  content::BuildLeaderboardsScreen(scene, setup, &boards);
  boards.ShowLeaderboards();
}

}  // namespace

// Works in a fixed order: settings, engine systems, saved record, demo values, then the menus,
// which are built from that setup, and last the window loop. A bad window size or an unknown
// screen ends with code 2 before the loop starts; otherwise the loop's own code is returned.
int main(int argc, char** argv) {
  CLI::App app{"Draws one menu screen in a window and writes it as a PNG."};
  std::string screen = "main", language = "en", window = "540x960", out = "menu.png", assets = "assets";
  app.add_option("--screen", screen, "main, language, exit, leaderboards, game, options, gameover or retry");
  app.add_option("--language", language, "en, ru, es, fr, de, nl or it");
  app.add_option("--window", window, "Window size WIDTHxHEIGHT");
  app.add_option("--out", out, "PNG file to write");
  app.add_option("--assets", assets, "The game's assets folder");
  bool switchesOff = false;
  app.add_flag("--switches-off", switchesOff, "Show the sound and blood switches off (green blood)");
  CLI11_PARSE(app, argc, argv);

  platform::app::WindowedSettings run;
  if (!platform::app::ParseWindowSize(window, run.window.width, run.window.height)) {
    std::fprintf(stderr, "menushots: --window wants WIDTHxHEIGHT\n");
    return 2;
  }
  // The frame limit makes the run end by itself, with the last frame written to the path below.
  run.frames = 30;
  run.screenshotPath = out;

  platform::scene::Engine engine;
  platform::app::EngineSystemsSettings systems;
  // A folder under the system's temporary directory keeps the run away from the player's saves.
  // Its name is fixed, so later runs use the same one.
  systems.dataDir = (std::filesystem::temp_directory_path() / "menushots").string();
  systems.silent = true;
  systems.inMemoryLeaderboards = true;
  platform::app::AddEngineSystems(engine, systems);
  content::MenusStandalone menus(engine, assets);
  auto& record = *menus.Setup.Store->Data;
  // Loading comes before the switches and the language are set, so the command line wins over what
  // the record holds.
  menus.Setup.Store->Load();
  if (switchesOff) {
    menus.Sound->SetOn(false);
    menus.Blood->SetOn(false);
  }
  // A code that is not in the list leaves the loaded language in place, without a message.
  if (auto* chosen = menus.Setup.Languages->Find(language)) record.CurrentLanguage->SetVariable(chosen);

  // This is the engine's whole asset store, not just its modes; the demo values below are created
  // in it, and Setup keeps only pointers to them.
  auto& modes = engine.Assets();
  auto& mode = modes.Create<Hacklands::GameMode>("Demo");
  mode.UseTimeLimit = mode.KeepScore = mode.UnlimitedPowerUps = true;
  auto& current = modes.Create<Hacklands::GameModeReference>("CurrentMode");
  current.Reference = &mode;
  auto& score = modes.Create<Quendrix::Variables::IntVariable>("Score");
  score.SetValue(12850);
  auto& multiplier = modes.Create<Quendrix::Variables::IntVariable>("Multiplier");
  multiplier.SetValue(4);
  auto& time = modes.Create<Quendrix::Variables::IntVariable>("TimeLeft");
  time.SetValue(83456);
  menus.Setup.CurrentMode = &current;
  menus.Setup.Score = &score;
  menus.Setup.Multiplier = &multiplier;
  menus.Setup.TimeLeft = &time;
  auto& best = modes.Create<Quendrix::Variables::IntVariable>("Best");
  // The same value as the score above, which agrees with the new-best flag: the game on show has
  // just set the record.
  best.SetValue(12850);
  current._currentHighScore = &modes.Create<Quendrix::Variables::IntVariableReference>("CurrentBest", &best);
  auto& newBest = modes.Create<Quendrix::Variables::BoolVariable>("NewBest");
  newBest.SetValue(true);
  menus.Setup.NewHighScore = &newBest;

  const Hacklands::MenuIds& ids = *menus.Setup.Ids;
  // The name picks both the set of menus to build and the menu it opens on, hence one map for each
  // set. The leaderboards are in neither, since they are drawn over the main menu.
  const std::map<std::string, const Quendrix::DataAssets::Identifier*> mainScreens = {
      {"main", ids.MainMenu}, {"language", ids.LanguageMenu}, {"exit", ids.ExitMenu}};
  const std::map<std::string, const Quendrix::DataAssets::Identifier*> gameScreens = {
      {"game", ids.GameMenu}, {"options", ids.OptionsMenu}, {"gameover", ids.GameOverMenu}, {"retry", ids.RetryMenu}};
  Quendrix::UI::Menu::MenuManager* manager = nullptr;
  const Quendrix::DataAssets::Identifier* shown = nullptr;
  if (auto it = mainScreens.find(screen); it != mainScreens.end()) {
    manager = menus.BuildMainMenu(1).Manager;
    shown = it->second;
  } else if (screen == "leaderboards") {
    manager = menus.BuildMainMenu(1).Manager;
    shown = ids.MainMenu;
    ShowBoards(engine, manager->GetScene(), menus.Setup);
  } else if (auto it2 = gameScreens.find(screen); it2 != gameScreens.end()) {
    manager = menus.BuildGame(2).Manager;
    shown = it2->second;
  } else {
    // The one branch that sets no manager returns here, so the code below can use the pointer
    // without a check.
    std::fprintf(stderr, "menushots: unknown screen \"%s\"\n", screen.c_str());
    return 2;
  }
  // The backdrop goes into the same scene as the menus, whichever set was built.
  AddBackdrop(engine, manager->GetScene());
  // The first menu has to be chosen before Go sets the manager running.
  manager->InitialMenu = shown;
  manager->Go();
  return platform::app::RunWindowed(engine, run);
}
