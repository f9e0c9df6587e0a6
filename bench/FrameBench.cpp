// Whole gameplay frames of the real game, headless: every engine system,
// the installed content and the autoplay bot slicing, in the busiest wave of
// each mode (the last one, reached by raising the multiplier at the start of
// play). Reports per-frame cost (median and p99 counters in milliseconds,
// measured around the bot's input, the engine's frame and, when drawn, the
// window's present) and heap allocations per frame. Also the frame's median
// over the median of its own physics phase (`frame_over_physics`), and the
// error of the ragdolls' joints where each frame's physics left them: the
// distance between the two anchor points of every enabled joint (p99 and
// worst, in millimetres).
// A game that ends is started again outside the measurement; the frames just
// after a restart and the frame a game ends in are counted apart. The rendered
// variant draws each frame through OpenGL in a 540 x 960 window (under Xvfb
// when there is no screen) and is skipped without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/GameRoot.h"
#include "Scripts/Hacklands/Waves/WaveManager.h"
#include "bench/support/CountingAllocator.h"
#include "content/Bot.h"
#include "content/Game.h"
#include "content/Scenes/GameAssets.h"
#include "platform/app/EngineSystems.h"
#include "platform/app/FrameStats.h"
#include "platform/app/Window.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

namespace {

namespace fs = std::filesystem;
using STATE = Hacklands::GameRoot::STATE;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmFrames = 600;  // after a game restarts, its pools and texts warm up again

using Clock = std::chrono::steady_clock;

// Brackets the physics phase of each frame: the physics world is the only
// system that simulates, so one of these added before the engine's systems
// starts the clock and one added after them stops it. The one that stops it
// then measures the joints, off the clock.
class PhysicsPhaseClock : public platform::scene::EngineSystem {
 public:
  struct Readings {
    Clock::time_point start;
    double physicsSeconds = 0;  // this frame's physics phase
    double measureSeconds = 0;  // this frame's joint measurement, to leave out of its time
    const platform::physics::PhysicsWorld* physics = nullptr;
    uint64_t measuredStep = 0;
    platform::app::FrameStats jointErrors;  // in metres
  };
  PhysicsPhaseClock(Readings& readings, bool stops) : readings_(readings), stops_(stops) {}
  void OnSimulate(platform::scene::Engine&, float) override {
    if (!stops_) {
      readings_.start = Clock::now();
      return;
    }
    const auto end = Clock::now();
    readings_.physicsSeconds = std::chrono::duration<double>(end - readings_.start).count();
    MeasureJoints();
    readings_.measureSeconds = std::chrono::duration<double>(Clock::now() - end).count();
  }

 private:
  // Where this frame's steps left the joints (nothing new in a frame without a step).
  void MeasureJoints() {
    const auto* physics = readings_.physics;
    if (!physics || physics->StepCount() == readings_.measuredStep) return;
    readings_.measuredStep = physics->StepCount();
    for (const platform::physics::CharacterJoint* joint : physics->Joints())
      if (joint->IsActive()) readings_.jointErrors.Record(joint->AnchorSeparation());
  }

  Readings& readings_;
  bool stops_;
};

class GameplayRun {
 public:
  GameplayRun(bool clown, uint64_t seed, bool rendered = false) : clown_(clown) {
    Quendrix::Core::TheTime::ResetForTests();
    dataDir_ = fs::temp_directory_path() / ("frame_bench_" + std::to_string(seed));
    fs::remove_all(dataDir_);
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = dataDir_.string();
    systems.silent = true;
    systems.scriptedInput = true;
    systems.inMemoryLeaderboards = true;
    engine.AddSystem<PhysicsPhaseClock>(readings, false);
    platform::app::AddEngineSystems(engine, systems);
    engine.AddSystem<PhysicsPhaseClock>(readings, true);
    readings.physics = engine.Get<platform::physics::PhysicsWorld>();
    content::GameSettings settings;
    settings.seed = seed;
    settings.dataDir = systems.dataDir;
    settings.mute = true;
    content::InstallGame(engine, settings);
    if (rendered) OpenWindow();
    game_ = engine.Assets().Find<content::GameAssets>(content::GameAssets::kName);
    // A bot that goes for every zombie keeps the screen busy and the classic games long.
    content::BotSettings bot;
    bot.seed = seed;
    bot.skill = 1.0f;
    bot_ = std::make_unique<content::Bot>(engine, *engine.Get<platform::input::ScriptedInput>(), bot);
    StartGame();
    Frames(kWarmFrames);  // pools, splats and floaters warm
  }
  ~GameplayRun() {
    bot_.reset();
    // GPU objects go while their context is still current.
    if (window_) engine.Get<platform::render::RenderSystem>()->SetBackend(nullptr);
    Quendrix::Core::TheTime::ResetForTests();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }

  // Empty when the frames are drawn, or rendering was not asked for; else why they cannot be.
  const std::string& WindowError() const { return windowError_; }

  bool InPlay() { return Root() && Root()->State() == STATE::SHOWING_GAME_MENU; }

  // Loads the game scene with the mode applied and plays until the count-down is over, in the busiest wave.
  void StartGame() {
    game_->CurrentMode->Reference = game_->Mode(clown_ ? "Clown" : "Classic");
    game_->CurrentMode->ApplyGameMode();
    engine.Scenes().LoadSceneNow(content::kGameScene);
    for (int i = 0; i < 60 * 30 && !InPlay(); ++i) Frame();
    platform::scene::Scene* scene = engine.Scenes().GetSceneByBuildIndex(content::kGameScene);
    std::vector<platform::scene::SceneObject*> roots;
    std::vector<Hacklands::WaveManager*> waves;
    if (scene) scene->GetRootObjects(roots);
    for (auto* r : roots) r->GetComponentsInChildren(waves, true);
    for (auto* w : waves)
      if (w->_currentMultiplier) w->_currentMultiplier->SetValue(clown_ ? 4 : 6);
    // The last game's records are written on a thread of their own; its
    // allocations are not the frames' to count.
    if (auto* storage = engine.Get<platform::storage::Storage>()) storage->Writer().Flush();
  }

  // One frame; a game that has ended is started again first.
  void Frame() {
    bot_->BeforeFrame();
    if (window_) window_->PumpEvents(nullptr);
    engine.RunFrame(kFrame);
    if (window_) window_->Present();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!InPlay()) StartGame();
      Frame();
    }
  }

  PhysicsPhaseClock::Readings readings;  // before the engine, whose systems refer to it
  platform::scene::Engine engine;

 private:
  Hacklands::GameRoot* Root() {
    platform::scene::Scene* scene = engine.Scenes().GetSceneByBuildIndex(content::kGameScene);
    platform::scene::SceneObject* object = scene ? scene->FindObject("GameRoot") : nullptr;
    return object ? object->GetComponent<Hacklands::GameRoot>() : nullptr;
  }

  void OpenWindow() {
    platform::app::WindowSettings settings;
    settings.vsync = false;
    window_ = platform::app::Window::Open(settings, windowError_);
    if (!window_) return;
    auto backend = std::make_unique<platform::render::GlBackend>();
    if (!backend->Ok()) {
      windowError_ = backend->Error();
      window_.reset();
      return;
    }
    auto& render = *engine.Get<platform::render::RenderSystem>();
    render.SetBackend(std::move(backend));
    int width = 0, height = 0;
    window_->DrawableSize(width, height);
    render.SetScreenSize(width, height);
  }

  bool clown_;
  std::unique_ptr<platform::app::Window> window_;
  std::string windowError_;
  fs::path dataDir_;
  content::GameAssets* game_ = nullptr;
  std::unique_ptr<content::Bot> bot_;
};

// Frames of play in the busiest wave of a mode (first argument: 0 classic,
// 1 clown; second: 1 when drawn).
void BM_GameplayFrame(benchmark::State& state) {
  GameplayRun run(state.range(0) == 1, 7, state.range(1) == 1);
  if (!run.WindowError().empty()) {
    state.SkipWithError(("no window to draw in: " + run.WindowError()).c_str());
    return;
  }
  platform::app::FrameStats costs, physicsCosts;
  uint64_t allocations = 0, frames = 0, restarts = 0, coldAllocations = 0, gameOverAllocations = 0;
  int sinceStart = 1 << 30;
  run.readings.jointErrors = {};  // only the measured frames' joints count
  for (auto _ : state) {
    if (!run.InPlay()) {
      run.StartGame();
      ++restarts;
      sinceStart = 0;
    }
    const auto start = Clock::now();
    const bench::AllocationScope scope;
    run.Frame();
    // The frame a game ends in saves the records and shows the menu: not a frame of play.
    uint64_t& counted = !run.InPlay() ? gameOverAllocations : sinceStart < kWarmFrames ? coldAllocations : allocations;
    counted += scope.Count();
    ++sinceStart;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() - run.readings.measureSeconds;
    state.SetIterationTime(seconds);
    costs.Record(seconds);
    physicsCosts.Record(run.readings.physicsSeconds);
    ++frames;
  }
  state.counters["median_ms"] = costs.Median() * 1e3;
  state.counters["p99_ms"] = costs.P99() * 1e3;
  state.counters["worst_ms"] = costs.Worst() * 1e3;
  state.counters["physics_median_ms"] = physicsCosts.Median() * 1e3;
  state.counters["frame_over_physics"] = costs.Median() / physicsCosts.Median();
  state.counters["joint_error_p99_mm"] = run.readings.jointErrors.P99() * 1e3;
  state.counters["joint_error_worst_mm"] = run.readings.jointErrors.Worst() * 1e3;
  state.counters["allocs_per_frame"] = double(allocations) / double(frames);
  state.counters["allocs_total"] = double(allocations);
  state.counters["allocs_after_restarts"] = double(coldAllocations);
  state.counters["allocs_game_over"] = double(gameOverAllocations);
  state.counters["games_restarted"] = double(restarts);
}
// 10,000 frames headless (the allocation figure's run); drawing costs more, so fewer frames.
BENCHMARK(BM_GameplayFrame)
    ->ArgNames({"clown", "rendered"})
    ->ArgsProduct({{0, 1}, {0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10000);
BENCHMARK(BM_GameplayFrame)
    ->ArgNames({"clown", "rendered"})
    ->ArgsProduct({{0, 1}, {1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
