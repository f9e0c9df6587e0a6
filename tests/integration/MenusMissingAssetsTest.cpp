// The menus with their files missing: every missing text and picture is
// named in the log, and the screens are still built, shown and pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/Hacklands/Menus/MainMenu.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/MenusStandalone.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Toggle.h"
#include "tests/integration/MenusTesting.h"

namespace {

// The folder comes back as a path that does not exist yet, and nothing here creates the assets
// subfolder below it, so each lookup of a text, mode or picture in it fails.
TEST(MenusMissingAssetsTest, ScreensWorkWithoutTextsOrPicturesAndSayWhatIsMissing) {
  std::vector<std::string> log;
  // Installed before the engine and menus are built, because the complaints about missing files
  // come while they load. The sink writes into the local log by reference.
  platform::core::Log::SetSink([&log](std::string_view line) { log.emplace_back(line); });
  const std::string folder = menus_testing::OwnDataFolder();
  {
    platform::scene::Engine engine;
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = folder;
    systems.silent = true;
    platform::app::AddEngineSystems(engine, systems);
    content::MenusStandalone menus(engine, folder + "/no-assets-here");
    menus.Setup.Store->Load();
    auto& screens = menus.BuildMainMenu(1);
    screens.Manager->Go();
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(screens.Main->IsVisible());
    screens.Settings.Sound->SetIsOn(false);
    EXPECT_FALSE(menus.Sound->On()) << "the switches still set their settings";
    // TextList is set through a static call, so it is cleared while menus still exists; both menus
    // and engine are destroyed at the closing brace.
    Quendrix::DataAssets::TextList::Init(nullptr);
  }
  // Detaches the sink that refers to the local log before that vector goes out of scope, and ends
  // the recording before the checks below read it.
  platform::core::Log::SetSink({});
  std::filesystem::remove_all(folder);
  auto mentions = [&log](const char* what) {
    return std::any_of(log.begin(), log.end(), [what](const std::string& l) { return l.find(what) != l.npos; });
  };
  EXPECT_TRUE(mentions("texts.json"));
  EXPECT_TRUE(mentions("modes.json"));
  EXPECT_TRUE(mentions("no text \"menu.leaderboards\""));
  EXPECT_TRUE(mentions("button.png"));
}

}  // namespace
