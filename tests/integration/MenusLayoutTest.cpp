// Every screen of both scenes, in all seven languages and on three window
// shapes: every control lies on screen, apart from the others and either
// wholly on a panel or off it, every label's text fits its box at a readable
// size, and no text is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuBase.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/MenusStandalone.h"
#include "content/Texts.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"
#include "tests/integration/MenusTesting.h"

namespace {

namespace fs = std::filesystem;
using platform::ui::Rect;

// Measures the menus as laid out for a given window size and reports what does not fit. Each size
// is a test parameter, applied to the renderer before any menu is built; CheckEveryMenu then shows
// the menus one by one, goes through the languages while each is open, and compares the screen
// rectangles of controls, panels and labels. Complaints about absent texts are gathered from the
// log along the way and checked at the end.
struct Window {
  int width, height;
};

class MenusLayoutTest : public ::testing::TestWithParam<Window> {
 protected:
  MenusLayoutTest() : folder(menus_testing::OwnDataFolder()) {
    // Keeps only the lines that report an absent text. It is in place before anything is built, so
    // texts missed while building count as well.
    platform::core::Log::SetSink([this](std::string_view line) {
      if (line.find("no text") != std::string_view::npos) missing.emplace_back(line);
    });
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = folder;
    systems.silent = true;
    platform::app::AddEngineSystems(engine, systems);
    engine.Get<platform::render::RenderSystem>()->SetScreenSize(GetParam().width, GetParam().height);
    menus = std::make_unique<content::MenusStandalone>(engine, menus_testing::AssetsFolder());
    menus->Setup.Store->Load();
  }
  ~MenusLayoutTest() override {
    menus.reset();
    Quendrix::DataAssets::TextList::Init(nullptr);
    // The sink writes into a member of this fixture, and members are destroyed after this body, so
    // it has to be removed here.
    platform::core::Log::SetSink({});
    engine.Get<platform::storage::Storage>()->Flush();  // the writer is done with the folder
    fs::remove_all(folder);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Builds the rectangle from two opposite corners, with the first as its origin; the checks below
  // rely on width and height being positive.
  static Rect ScreenRect(const platform::ui::UIRect& r) {
    platform::core::Vec3 c[4];
    r.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  // Rectangles must share more than one unit both across and down to count as overlapping. With
  // one ending at x = 100, another starting at 99.5 is still apart, while one starting at 98
  // overlaps if their heights do too.
  static bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 1;  // touching edges are fine
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
  }
  // The inner rectangle may stick out by up to one unit on each side, the same tolerance as in
  // Overlap.
  static bool Inside(const Rect& a, const Rect& b) {
    const float slack = 1;
    return a.x + slack >= b.x && a.y + slack >= b.y && a.x + a.width <= b.x + b.width + slack &&
           a.y + a.height <= b.y + b.height + slack;
  }
  // Shows each menu in turn in every language and checks what is on screen.
  void CheckEveryMenu(Quendrix::UI::Menu::MenuManager& manager) {
    manager.Go();
    Frames(6);
    const auto& languages = menus->Setup.Languages->Languages;
    auto* current = menus->Setup.Store->Data->CurrentLanguage;
    const float w = float(GetParam().width), h = float(GetParam().height);
    for (Quendrix::UI::Menu::MenuBase* menu : manager._menus) {
      manager.Show(menu, true);
      Frames(5);
      // A hidden menu has no layout worth measuring, so this ends the whole check instead of going
      // on to the next menu.
      ASSERT_TRUE(menu->IsVisible()) << menu->Object().Name();
      for (size_t l = 0; l < languages.size(); ++l) {
        // The language changes while the menu is open, so its labels must follow without being
        // shown again; the two frames give them time to do so.
        current->SetVariable(languages[l].Id);
        Frames(2);
        const std::string where = menu->Object().Name() + " in language " + std::to_string(l);
        std::vector<platform::ui::Selectable*> controls;
        menu->Object().GetComponentsInChildren(controls);
        // Starts empty for each menu and language. Every control is compared with those before it,
        // so each pair is tested once: three controls need 0 + 1 + 2 = 3 comparisons.
        std::vector<Rect> rects;
        for (auto* control : controls) {
          const Rect r = ScreenRect(*control->Object().GetComponent<platform::ui::UIRect>());
          // Half a pixel of leeway on each side keeps rounding from counting as leaving the
          // screen.
          EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
              << where << ": " << control->Object().Name() << " leaves the screen";
          for (const Rect& other : rects)
            EXPECT_FALSE(Overlap(r, other)) << where << ": " << control->Object().Name() << " overlaps a control";
          rects.push_back(r);
        }
        // A control on a panel lies wholly on it: one across a panel's edge looks misplaced.
        std::vector<platform::ui::Image*> images;
        menu->Object().GetComponentsInChildren(images);
        for (auto* image : images) {
          if (image->Object().Name() != "Panel" || !image->IsActiveAndEnabled()) continue;
          const Rect panel = ScreenRect(*image->Object().GetComponent<platform::ui::UIRect>());
          for (auto* control : controls) {
            const Rect r = ScreenRect(*control->Object().GetComponent<platform::ui::UIRect>());
            // A control clear of the panel passes by the first half, one wholly on it by the
            // second. On a panel from 0 to 500, a control from 450 to 550 at the same height fails
            // both.
            EXPECT_TRUE(!Overlap(r, panel) || Inside(r, panel))
                << where << ": " << control->Object().Name() << " lies across a panel's edge";
          }
        }
        std::vector<platform::ui::TextLabel*> labels;
        menu->Object().GetComponentsInChildren(labels);
        for (auto* label : labels) {
          // Disabled and empty labels draw nothing, so their size and fit do not matter.
          if (!label->IsActiveAndEnabled() || label->Text().empty()) continue;
          EXPECT_TRUE(label->GetLayout().fits) << where << ": \"" << label->Text() << "\" runs out of its box";
          EXPECT_GE(label->DrawnFontSize(), 12.0f) << where << ": \"" << label->Text() << "\" is too small to read";
        }
      }
    }
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
  }

  std::string folder;
  platform::scene::Engine engine;
  std::unique_ptr<content::MenusStandalone> menus;
  std::vector<std::string> missing;
};

// The screens are built inside the test, not in the fixture, so each run holds just the scene it
// checks.
TEST_P(MenusLayoutTest, MainMenuScreensFitInEveryLanguage) { CheckEveryMenu(*menus->BuildMainMenu(1).Manager); }

TEST_P(MenusLayoutTest, GameScreensFitInEveryLanguage) { CheckEveryMenu(*menus->BuildGame(2).Manager); }

// Two upright windows and one wide one, each used by both tests, which makes six runs. The last
// argument names them, for example 540x960; such names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, MenusLayoutTest,
                         ::testing::Values(Window{540, 960}, Window{1080, 2340}, Window{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
