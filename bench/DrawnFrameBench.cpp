// The CPU cost of a drawn frame, outside the GL driver: ten zombies on the
// screen of a 540 x 960 window (under Xvfb when there is no screen), every
// other one with its head cut off, each turning on the spot, so that every
// bone moves every frame (a cut head stays where it came off). A frame is the window's event pump, the engine's
// frame (physics, scripts, the render system and the GL backend) and the
// window's buffer swap; the time spent inside GL functions and the swap is
// measured around each call and counted apart (bench/support/GlDriverCalls.h),
// as are the allocations made inside them and on the driver's own threads.
// Skipped without a display. With HACKLANDS_BENCH_SNAPSHOTS set to a folder,
// the last frame is also written there as ten-zombies.png.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/GlDriverCalls.h"
#include "content/ZombieLooks.h"
#include "platform/app/FrameStats.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlBackend.h"
#include "tests/content/ZombieWorld.h"
#include "tests/support/GlWindow.h"

namespace {

using platform::core::Vec3;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kZombies = 10;
constexpr int kWarmFrames = 240;  // cut heads land, blood bursts end, pools and GPU buffers fill

void BM_DrawnFrameTenZombies(benchmark::State& state) {
  bench::MarkGameThread();
  auto gl = testing_support::OpenGlWindow(kWidth, kHeight);
  if (!gl.skip.empty()) {
    state.SkipWithError(gl.skip.c_str());
    return;
  }
  auto& window = gl.window;

  // Two rows of five, classic and clown looks in turn; the first zombie is the world's own.
  testing_support::ZombieWorld z;
  z.render.SetBackend(std::move(gl.backend));
  z.render.SetScreenSize(kWidth, kHeight);
  auto& cameraObject = z.world.Create("Camera");
  cameraObject.GetTransform().SetPosition({0, 1.1f, -5.2f});
  cameraObject.AddComponent<platform::render::Camera>().SetBackgroundColor({0, 0, 0, 1});
  content::ZombieSettings clown;
  clown.name = "ZombieClownLook";
  clown.look = content::ZombieLooks(z.world.engine.Assets()).clown;
  const platform::scene::ObjectTemplate* looks[] = {&content::InstallZombie(z.world.engine.Assets()),
                                                    &content::InstallZombie(z.world.engine.Assets(), clown)};
  std::vector<platform::scene::SceneObject*> zombies{z.zombie};
  for (int i = 1; i < kZombies; ++i) zombies.push_back(&z.world.Scene().Instantiate(*looks[i % 2], {0, 0.05f, 0}));
  for (int i = 0; i < kZombies; ++i)
    zombies[size_t(i)]->GetTransform().SetPosition({-1.2f + 0.6f * float(i % 5), 0.05f, i < 5 ? 0.0f : 1.5f});
  z.world.Step();
  // The cutter's own switch, as a slice makes it: the head's mesh goes onto its fake bones and comes off
  // the rig, and the rest of the body lets go of the head's bones; the head is put beside the body.
  for (int i = 0; i < kZombies; i += 2) {
    auto* model = zombies[size_t(i)]->GetComponentInChildren<Quendrix::SkinnedMeshBoneCutter::BoneModel>(true);
    const auto& parts = model ? model->Parts() : std::vector<Quendrix::SkinnedMeshBoneCutter::RendererBonePart*>{};
    for (size_t p = 0; p < parts.size(); ++p)
      if (parts[p]->Object().Name().find("Head") != std::string::npos && parts[p]->RigRoot) {
        model->PopBone(int(p));
        parts[p]->RigRoot->SetPosition(parts[p]->RigRoot->Position() + Vec3(0.25f, 0.3f, 0));
      }
  }

  float angle = 0;
  auto frame = [&] {
    angle += 1.5f;
    for (auto* zombie : zombies) zombie->GetTransform().SetEulerAngles({0, angle, 0});
    window->PumpEvents(nullptr);
    z.world.engine.RunFrame(testing_support::HeadlessWorld::kFrame);
    const bench::gl_driver::Call swap;
    window->Present();
  };
  for (int i = 0; i < kWarmFrames; ++i) frame();

  bench::gl_driver::Hook();
  platform::app::FrameStats game, driver;
  using Clock = std::chrono::steady_clock;
  uint64_t gameAllocations = 0, driverAllocations = 0, driverCalls = 0, frames = 0;
  for (auto _ : state) {
    const auto inside = bench::gl_driver::Inside();
    const uint64_t all = bench::AllocationCount(), own = bench::GameAllocationCount();
    const auto start = Clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto after = bench::gl_driver::Inside();
    const double inDriver = after.seconds - inside.seconds;
    const uint64_t ownNow = bench::GameAllocationCount() - own;
    gameAllocations += ownNow;
    driverAllocations += bench::AllocationCount() - all - ownNow;
    driverCalls += after.calls - inside.calls;
    game.Record(seconds - inDriver);
    driver.Record(inDriver);
    state.SetIterationTime(seconds - inDriver);
    ++frames;
  }
  bench::gl_driver::Unhook();

  std::vector<uint8_t> rgba;
  platform::render::GlBackend::ReadPixels(kWidth, kHeight, rgba);
  testing_support::SaveSnapshot("HACKLANDS_BENCH_SNAPSHOTS", "ten-zombies.png", kWidth, kHeight, rgba);
  z.render.SetBackend(nullptr);  // GPU objects go while the context lives
  state.counters["game_median_ms"] = game.Median() * 1e3;
  state.counters["game_p99_ms"] = game.P99() * 1e3;
  state.counters["driver_median_ms"] = driver.Median() * 1e3;
  state.counters["driver_calls_per_frame"] = double(driverCalls) / double(frames);
  state.counters["game_allocs_per_frame"] = double(gameAllocations) / double(frames);
  state.counters["driver_allocs_per_frame"] = double(driverAllocations) / double(frames);
  state.counters["zombies"] = kZombies;
}
BENCHMARK(BM_DrawnFrameTenZombies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
