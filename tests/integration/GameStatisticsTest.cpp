// The main menu's statistics screen in the real game: its button opens a
// table of the saved slice counters, which follows the language, shows the
// amounts again each time it appears, and its back button and the back key
// both return to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuBase.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/SliceStats/UISliceStat.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"
#include "tests/integration/GameWorld.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using Hacklands::MainMenuRoot;
using Quendrix::UI::Menu::MenuBase;

// Runs the main menu scene on a prepared statistics file and reads the statistics table back from
// its labels. The fixture writes the file, loads the scene and steps until the main menu shows;
// the tests then tap through to the table, change counters or the language, and compare texts or
// measured layout. The file has to exist before the scene is loaded, and a few frames must pass
// after each tap or language change before the screen is examined.
struct GameStatisticsTest : ::testing::Test {
  GameStatisticsTest() {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the scene loads. It holds just two counters, which leaves the others to test a missing
    // entry.
    std::ofstream(folder.path / "slicestats.xml")
        << "<Stats><Heads><AllTimeTotal>10</AllTimeTotal><Highest>4</Highest><MostRecent>3</MostRecent></Heads>"
           "<Brains><AllTimeTotal>1234</AllTimeTotal><Highest>56</Highest><MostRecent>7</MostRecent></Brains>"
           "</Stats>";
    world.engine.Scenes().LoadSceneNow(content::kMainMenuScene);
    world.StepUntil([&] { return Root() && Root()->State() == MainMenuRoot::STATE::SHOWING_MAIN_MENU; });
    world.Step(10);
    statistics = Root()->_statisticsMenu;
    main = Root()->_menuManager->_menus.front();
  }

  // Looks the controller up afresh on each call and gives null while the scene or the object is
  // not there, which lets the constructor poll it from the first frame.
  MainMenuRoot* Root() {
    platform::scene::Scene* scene = world.engine.Scenes().GetSceneByBuildIndex(content::kMainMenuScene);
    platform::scene::SceneObject* object = scene ? scene->FindObject("MainMenuRoot") : nullptr;
    return object ? object->GetComponent<MainMenuRoot>() : nullptr;
  }
  // Taps the centre of the control, halfway between two opposite corners: x from 100 to 300 gives
  // 200. The four frames let the tap and the menu change it causes play out.
  void Tap(const platform::scene::SceneObject& control) {
    platform::core::Vec3 c[4];
    control.GetComponent<platform::ui::UIRect>()->GetWorldCorners(c);
    world.script->Tap(0, {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    world.Step(4);
  }
  platform::scene::SceneObject& StatisticsButton() {
    for (platform::scene::SceneObject* button : main->_buttons)
      if (button->Name() == "menu.statistics") return *button;
    // Records the failure without leaving the function, which must still return a reference; the
    // first button stands in so that the test can go on.
    ADD_FAILURE() << "the main menu has no statistics button";
    return *main->_buttons.front();
  }
  // Finds a row by the counter's XML element, not by its displayed name, so the search works in
  // any language.
  Hacklands::UISliceStat* Row(const std::string& element) {
    for (auto* row : statistics->Object().GetComponentsInChildren<Hacklands::UISliceStat>(true))
      if (row->_sliceStat && row->_sliceStat->XmlName == element) return row;
    return nullptr;
  }
  // The row's name, last game, best and all time, as on screen.
  std::vector<std::string> Shown(const std::string& element) {
    // A missing row yields an empty list, so the comparison in the test fails with a readable
    // message instead of a null dereference.
    const Hacklands::UISliceStat* row = Row(element);
    if (!row) return {};
    return {row->_name->_tmpText->Text(), row->_current->Text(), row->_highest->Text(), row->_allTime->Text()};
  }
  void ExpectMainMenu() {
    EXPECT_EQ(Root()->State(), MainMenuRoot::STATE::SHOWING_MAIN_MENU);
    EXPECT_TRUE(main->IsVisible());
    EXPECT_FALSE(statistics->IsVisible());
  }

  // The folder must be declared before the world, which takes its path while being built and is
  // destroyed first.
  DataFolder folder{"statistics"};
  GameWorld world{folder.path};
  MenuBase* statistics = nullptr;
  MenuBase* main = nullptr;
};

TEST_F(GameStatisticsTest, ShowsTheSavedCountersAndItsBackButtonReturns) {
  ASSERT_NE(statistics, nullptr);
  EXPECT_FALSE(statistics->IsVisible());
  Tap(StatisticsButton());
  EXPECT_EQ(Root()->State(), MainMenuRoot::STATE::SHOWING_STATISTICS);
  EXPECT_TRUE(statistics->IsVisible());
  EXPECT_FALSE(main->IsVisible());
  // The rows were built before the file was read; they show what it holds.
  EXPECT_EQ(Shown("Heads"), (std::vector<std::string>{"HEADS", "3", "4", "10"}));
  // The file lists all time, best and last game, while the row shows them the other way round:
  // 1234, 56, 7 becomes 7, 56, 1234.
  EXPECT_EQ(Shown("Brains"), (std::vector<std::string>{"BRAINS", "7", "56", "1234"}));
  EXPECT_EQ(Shown("Torsos"), (std::vector<std::string>{"TORSOS", "0", "0", "0"})) << "not in the file: zeros";

  Tap(*statistics->_backButton);
  ExpectMainMenu();
}

TEST_F(GameStatisticsTest, ShowsNewAmountsAndLanguageWhenOpenedAgainAndTheBackKeyReturns) {
  Tap(StatisticsButton());
  world.Escape();
  world.Step(4);
  ExpectMainMenu();

  // Counts one more head while the table is closed. Last game goes from 3 to 4 and all time from
  // 10 to 11; the best stays at 4, which the new count equals but does not beat.
  world.engine.Assets().Find<Hacklands::SliceStat>("HeadStat")->Increase();
  Hacklands::SaveData& record = *world.game->Store->Data;
  record.CurrentLanguage->SetVariable(record.Texts->Languages[Quendrix::DataAssets::TextList::RUSSIAN]);
  world.Step(2);
  Tap(StatisticsButton());
  ASSERT_TRUE(statistics->IsVisible());
  EXPECT_EQ(Shown("Heads"), (std::vector<std::string>{"ГОЛОВЫ", "4", "4", "11"}));
}

// The columns are narrow, and a label breaks a word too long for its box
// between letters: every line of every text must hold whole words.
TEST_F(GameStatisticsTest, NoWordBreaksInAnyLanguage) {
  Tap(StatisticsButton());
  Hacklands::SaveData& record = *world.game->Store->Data;
  for (auto* language : record.Texts->Languages) {
    record.CurrentLanguage->SetVariable(language);
    world.Step(2);
    for (auto* label : statistics->Object().GetComponentsInChildren<platform::ui::TextLabel>()) {
      const std::string& text = label->Text();
      // A text with one space has two words and may take two lines; a third line could only come
      // from splitting a word. A single word must stay on one line. Counting bytes is enough, as a
      // space byte never occurs inside a longer UTF-8 character.
      const int words = 1 + int(std::count(text.begin(), text.end(), ' '));
      EXPECT_LE(label->GetLayout().lineCount, words) << "\"" << text << "\" breaks a word";
    }
  }
}

TEST_F(GameStatisticsTest, ColumnHeadingsStandClearlyApartInEveryLanguage) {
  Tap(StatisticsButton());
  Hacklands::SaveData& record = *world.game->Store->Data;
  // Listed from left to right, because each gap is measured from the right edge of the heading
  // before it.
  const char* headings[] = {"stat.last_game", "stat.best", "stat.all_time"};
  for (auto* language : record.Texts->Languages) {
    record.CurrentLanguage->SetVariable(language);
    world.Step(2);
    // Far to the left of everything, so the first heading, which has no neighbour on that side,
    // passes the gap check.
    float lastRight = -1e9f;
    std::string lastText;
    for (const char* id : headings) {
      platform::ui::TextLabel* label = nullptr;
      for (auto* l : statistics->Object().GetComponentsInChildren<platform::ui::TextLabel>())
        if (l->Object().Name() == id) label = l;
      ASSERT_TRUE(label) << id;
      const auto* rect = label->Object().GetComponent<platform::ui::UIRect>();
      platform::core::Vec3 c[4];
      rect->GetWorldCorners(c);
      // The words are centred in their boxes; the layout measures them in canvas units.
      const float scale = (c[2].x - c[0].x) / rect->SizeDelta.x, middle = (c[0].x + c[2].x) / 2;
      // Positions are in world units and the gap in canvas units. A box 200 wide on screen with a
      // size of 100 gives scale 2; text 60 wide then reaches 60 to each side. With its middle at
      // 300 and the previous text ending at 200, the gap is (300 - 60 - 200) / 2 = 20.
      const float half = label->GetLayout().width * scale / 2, gap = (middle - half - lastRight) / scale;
      EXPECT_GE(gap, 10.0f) << "\"" << lastText << "\" and \"" << label->Text() << "\" almost touch";
      lastRight = middle + half;
      lastText = label->Text();
    }
  }
}

}  // namespace
