// The main menu's statistics screen: frames while it is up, and opening it
// after a game has changed the amounts (every row writes them again). Heap allocations once warm must
// be 0 for both.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/Hacklands/Menus/InstantMenu.h"
#include "Scripts/Hacklands/Menus/MainMenu.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "bench/support/CountingAllocator.h"
#include "content/MenusStandalone.h"
#include "platform/app/EngineSystems.h"
#include "platform/scene/Engine.h"

namespace {

namespace fs = std::filesystem;

struct StatisticsRun {
  StatisticsRun() {
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = (fs::temp_directory_path() / "statistics_bench").string();
    systems.silent = true;
    platform::app::AddEngineSystems(engine, systems);
    const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
    menus = std::make_unique<content::MenusStandalone>(engine, (fs::path(source ? source : ".") / "assets").string());
    menus->Setup.Store->Load();
    // Amounts of several digits, as after many games.
    for (Hacklands::SliceStat* stat : menus->Setup.Stats->Stats)
      for (int i = 0; i < 1234; ++i) stat->Increase();
    screens = &menus->BuildMainMenu(1);
    screens->Manager->Go();
    Frames(10);
  }
  ~StatisticsRun() {
    menus.reset();
    Quendrix::DataAssets::TextList::Init(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  void Show(Quendrix::UI::Menu::MenuBase* menu) {
    screens->Manager->Show(menu, true);
    Frames(4);
  }

  platform::scene::Engine engine;
  std::unique_ptr<content::MenusStandalone> menus;
  content::MainMenuScreens* screens;
};

void BM_StatisticsScreenFrame(benchmark::State& state) {
  StatisticsRun run;
  run.Show(run.screens->Statistics);
  run.Frames(3);
  bench::AllocationScope allocations;
  for (auto _ : state) run.Frames(1);
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
}
BENCHMARK(BM_StatisticsScreenFrame);

void BM_OpeningTheStatisticsScreen(benchmark::State& state) {
  StatisticsRun run;
  // Warm both screens once so their labels have laid out.
  run.Show(run.screens->Statistics);
  run.Show(run.screens->Main);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    for (Hacklands::SliceStat* stat : run.menus->Setup.Stats->Stats) stat->Increase();
    run.Show(run.screens->Statistics);
    run.Show(run.screens->Main);
  }
  state.counters["allocs_per_opening"] = double(allocations.Count()) / double(state.iterations());
}
BENCHMARK(BM_OpeningTheStatisticsScreen);

}  // namespace

BENCHMARK_MAIN();
