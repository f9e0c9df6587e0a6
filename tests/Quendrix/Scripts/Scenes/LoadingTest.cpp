#include <gtest/gtest.h>

#include "Quendrix/Scripts/Scenes/Loading.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

using platform::scene::Engine;
using Quendrix::Scenes::Loading;

constexpr int kMenu = 1, kGame = 2, kLoading = 3;
constexpr double kFrame = 1.0 / 60.0;

// Three scenes: two plain ones and the loading scene with its controller.
struct LoadingWorld {
  LoadingWorld() {
    engine.Scenes().Register(kMenu, "Menu", [](platform::scene::Scene&) {});
    engine.Scenes().Register(kGame, "Game", [this](platform::scene::Scene&) { ++gameLoads; });
    engine.Scenes().Register(kLoading, "Loading",
                             [](platform::scene::Scene& s) { s.CreateObject("Loading").AddComponent<Loading>(); });
  }
  bool Loaded(int index) { return engine.Scenes().GetSceneByBuildIndex(index) != nullptr; }
  // Frames until `index` is the only scene loaded; -1 after `limit` frames.
  int FramesUntilOnly(int index, int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
      engine.RunFrame(kFrame);
      if (engine.Scenes().LoadedCount() == 1 && engine.Scenes().LoadedScene(0).BuildIndex() == index &&
          engine.Scenes().GetSceneByBuildIndex(kLoading) == nullptr)
        return i;
    }
    return -1;
  }
  Engine engine;
  int gameLoads = 0;
};

TEST(LoadingTest, UnloadsTheOldSceneThenLoadsTheNextAloneAfterTheDelay) {
  LoadingWorld w;
  w.engine.Scenes().LoadSceneNow(kMenu);
  Loading::Begin(w.engine, kLoading, kMenu, kGame, 0.5f);
  EXPECT_EQ(Loading::NextScene(), kGame);
  EXPECT_EQ(Loading::CurrentScene(), kMenu);

  w.engine.RunFrame(kFrame);  // the loading scene arrives beside the menu
  EXPECT_TRUE(w.Loaded(kLoading));
  EXPECT_TRUE(w.Loaded(kMenu));
  const double shownAt = w.engine.Time().RealTime();
  w.engine.RunFrame(kFrame);  // its first update asks for the unload, done in the same frame
  EXPECT_FALSE(w.Loaded(kMenu));
  EXPECT_FALSE(w.Loaded(kGame));

  const int frames = w.FramesUntilOnly(kGame);
  ASSERT_GT(frames, 0);
  EXPECT_GE(w.engine.Time().RealTime() - shownAt, 0.5);
  EXPECT_LT(w.engine.Time().RealTime() - shownAt, 0.5 + 4 * kFrame);
  EXPECT_EQ(w.gameLoads, 1);
}

TEST(LoadingTest, RetryUnloadsAndReloadsTheSameScene) {
  LoadingWorld w;
  w.engine.Scenes().LoadSceneNow(kGame);
  Loading::Begin(w.engine, kLoading, kGame, kGame, 0.5f);
  // The first frames show the loading scene beside the game, then alone.
  EXPECT_GT(w.FramesUntilOnly(kGame), 2);
  EXPECT_EQ(w.gameLoads, 2);
}

TEST(LoadingTest, ZeroDelayStillWaitsForTheUnload) {
  LoadingWorld w;
  w.engine.Scenes().LoadSceneNow(kMenu);
  Loading::Begin(w.engine, kLoading, kMenu, kGame, 0);
  EXPECT_GT(w.FramesUntilOnly(kGame), 2);
}

}  // namespace
