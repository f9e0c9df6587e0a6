// The lives row of the real in-game bar: in a mode played with lives, one
// zombie head per life beside the pause button, clear of the score, the
// multiplier and the pause button, following the shared lives; hidden in a
// mode played against the clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/LivesIndicator.h"
#include "Scripts/Hacklands/Menus/GameMenu.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/MenusStandalone.h"
#include "platform/app/EngineSystems.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace {

namespace fs = std::filesystem;
using platform::ui::Rect;

class GameBarLivesTest : public ::testing::Test {
 protected:
  GameBarLivesTest() : folder(fs::temp_directory_path() / ("game_bar_lives_" + std::to_string(::getpid()))) {
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = folder.string();
    systems.silent = true;
    platform::app::AddEngineSystems(engine, systems);
    engine.Get<platform::render::RenderSystem>()->SetScreenSize(540, 960);
    const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
    menus = std::make_unique<content::MenusStandalone>(engine, (fs::path(source ? source : ".") / "assets").string());
    menus->Setup.Store->Load();
    current._currentLives = &lives;
    current._timeLeft = &timeLeft;
    current.Reference = &mode;
    menus->Setup.CurrentMode = &current;
    menus->Setup.Score = &score;
    menus->Setup.Multiplier = &multiplier;
  }
  ~GameBarLivesTest() override {
    menus.reset();
    Quendrix::DataAssets::TextList::Init(nullptr);
    engine.Get<platform::storage::Storage>()->Flush();  // the writer is done with the folder
    fs::remove_all(folder);
  }

  // Builds the game scene's screens and shows the bar; the row of lives, or nullptr.
  Hacklands::LivesIndicator* ShowBar() {
    content::GameScreens& screens = menus->BuildGame(2);
    screens.Manager->Go();
    Frames(6);
    screens.Manager->Show(screens.Game, true);
    Frames(5);
    std::vector<Hacklands::LivesIndicator*> rows;
    screens.Game->Object().GetComponentsInChildren(rows, true);
    return rows.size() == 1 ? rows.front() : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  static Rect ScreenRect(const platform::scene::SceneObject& o) {
    platform::core::Vec3 c[4];
    o.GetComponent<platform::ui::UIRect>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }

  fs::path folder;
  // Declared before the engine so that they outlive it: the bar's texts
  // unsubscribe from these variables when the engine tears its scenes down.
  Hacklands::GameMode mode;
  Hacklands::GameModeReference current;
  Quendrix::Variables::IntVariable lives{3}, timeLeft, score{12850}, multiplier{4};
  platform::scene::Engine engine;
  std::unique_ptr<content::MenusStandalone> menus;
};

TEST_F(GameBarLivesTest, AModePlayedWithLivesShowsOneHeadPerLifeBesideThePauseButton) {
  mode.GameOverWhenOutOfLives = true;
  Hacklands::LivesIndicator* row = ShowBar();
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->_icons.size(), 3u);
  const content::GameScreens& screens = menus->Game;
  const std::vector<Rect> others = {ScreenRect(*screens.Game->_score), ScreenRect(*screens.Game->_multiplier),
                                    ScreenRect(screens.Pause->Object())};
  std::vector<Rect> icons;
  for (platform::ui::Image* icon : row->_icons) {
    ASSERT_TRUE(icon->Object().ActiveInHierarchy());
    const Rect r = ScreenRect(icon->Object());
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 540 && r.y + r.height <= 960) << "off screen";
    for (const Rect& other : others) EXPECT_FALSE(Overlap(r, other)) << "covers a part of the bar";
    for (const Rect& other : icons) EXPECT_FALSE(Overlap(r, other)) << "covers another life";
    icons.push_back(r);
  }
  EXPECT_LT(icons[0].x, icons[2].x);

  lives.SetValue(2);
  Frames(60);
  EXPECT_EQ(row->_icons[0]->Color(), row->_litColor);
  EXPECT_EQ(row->_icons[2]->Color(), row->_lostColor);  // the rightmost goes first
}

TEST_F(GameBarLivesTest, AModePlayedAgainstTheClockShowsNoLives) {
  mode.UseTimeLimit = true;
  Hacklands::LivesIndicator* row = ShowBar();
  ASSERT_NE(row, nullptr);
  for (platform::ui::Image* icon : row->_icons) EXPECT_FALSE(icon->Object().ActiveInHierarchy());
  EXPECT_TRUE(menus->Game.Game->_timeLeft->ActiveInHierarchy());
}

}  // namespace
