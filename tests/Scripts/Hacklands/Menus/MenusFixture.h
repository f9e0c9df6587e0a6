#pragma once
// A scene for the game's menus beside one run of the saved record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Quendrix/Scripts/UI/Menu/MenuBase.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/Scripts/Hacklands/Persistence/GameRecord.h"

namespace menus_testing {

namespace fs = std::filesystem;
using Quendrix::DismemberDoll::BodyPart;

// One run of the game's record with a scene to put menus in.
struct GameMenusTest : ::testing::Test {
  GameMenusTest() : folder(MakeFolder()), run(folder), scene(&run.engine.Scenes().LoadSceneNow(7)) {
    BodyPart::Green = false;
  }
  ~GameMenusTest() override {
    platform::core::Log::SetSink({});
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  static std::string MakeFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (fs::temp_directory_path() / (std::string("menus_") + info->name())).string();
  }
  template <typename T>
  T& Add(const char* name) {
    return scene->CreateObject(name).AddComponent<T>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) run.engine.RunFrame(1.0 / 60.0);
  }
  // Starts a menu and shows it; ends with it visible.
  void Open(Quendrix::UI::Menu::MenuBase& menu) {
    if (!menu.Machine()) Step();
    if (!menu.IsReady() || menu.Machine()->CurrentState() == &menu.StateLimbo) {
      menu.Go();
      Step(2);
    }
    menu.Show(true);
    Step(2);
    ASSERT_TRUE(menu.IsVisible());
  }
  void Close(Quendrix::UI::Menu::MenuBase& menu) {
    menu.Hide();
    Step(2);
    ASSERT_FALSE(menu.IsVisible());
  }
  bool SaveWritten() const { return fs::exists(run.File()); }

  std::string folder;
  persistence_testing::GameRecord run;
  platform::scene::Scene* scene;
};

}  // namespace menus_testing
