// Frames with a menu on screen: the menus' state machines, the buttons and
// switches following the pointer, the canvas laid out and drawn. Heap
// allocations once warm must be 0, also while a finger moves over the menu
// and while the menus switch back and forth.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "bench/support/CountingAllocator.h"
#include "content/MenusStandalone.h"
#include "platform/app/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace {

namespace fs = std::filesystem;

struct MenuRun {
  MenuRun() {
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = (fs::temp_directory_path() / "menus_bench").string();
    systems.silent = true;
    platform::app::AddEngineSystems(engine, systems);
    const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
    menus = std::make_unique<content::MenusStandalone>(engine, (fs::path(source ? source : ".") / "assets").string());
    menus->Setup.Store->Load();
    screens = &menus->BuildGame(2);
    screens->Manager->InitialMenu = menus->Setup.Ids->OptionsMenu;
    screens->Manager->Go();
    Frames(10);
  }
  ~MenuRun() {
    menus.reset();
    Quendrix::DataAssets::TextList::Init(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }

  platform::scene::Engine engine;
  std::unique_ptr<content::MenusStandalone> menus;
  content::GameScreens* screens;
};

void BM_OptionsMenuFrameWithAFingerMoving(benchmark::State& state) {
  MenuRun run;
  auto& input = *run.engine.Get<platform::input::Input>();
  input.FeedTouch(0, platform::input::TouchPhase::Began, {100, 100});
  run.Frames(3);
  float x = 100;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    x = x > 400 ? 100 : x + 3;
    input.FeedTouch(0, platform::input::TouchPhase::Moved, {x, 120});
    run.Frames(1);
  }
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
}
BENCHMARK(BM_OptionsMenuFrameWithAFingerMoving);

void BM_SwitchingBetweenTwoMenus(benchmark::State& state) {
  MenuRun run;
  auto* manager = run.screens->Manager;
  const auto* ids = run.menus->Setup.Ids;
  // Warm both menus once so their labels have laid out.
  manager->Show(ids->RetryMenu, true);
  run.Frames(6);
  manager->Show(ids->OptionsMenu, true);
  run.Frames(6);
  bool retry = true;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    manager->Show(retry ? ids->RetryMenu : ids->OptionsMenu, true);
    retry = !retry;
    run.Frames(4);
  }
  state.counters["allocs_per_switch"] = double(allocations.Count()) / double(state.iterations());
}
BENCHMARK(BM_SwitchingBetweenTwoMenus);

}  // namespace

BENCHMARK_MAIN();
