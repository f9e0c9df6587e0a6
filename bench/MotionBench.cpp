// One frame of a scene full of the motion and visual tools, and its heap
// allocations once warm (must be 0): 100 bobbing phasers with transform
// phasers, 100 rotators, 100 random rotators, 100 movers shuttling between two
// targets, 100 blinkers blinking again and again, 100 texture scrollers and
// 100 sprite animations restarted as they end.
#include <benchmark/benchmark.h>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/Phaser/Phaser.h"
#include "Quendrix/Scripts/TransformTools/Mover.h"
#include "Quendrix/Scripts/TransformTools/RandomRotate.h"
#include "Quendrix/Scripts/TransformTools/Rotator.h"
#include "Quendrix/Scripts/TransformTools/TransformPhaser.h"
#include "Scripts/MaterialTools/MaterialBlinker.h"
#include "Scripts/MaterialTools/MaterialScroller.h"
#include "Scripts/SpriteAnimation.h"
#include "bench/support/CountingAllocator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using platform::core::Vec3;
using namespace Quendrix;

// Builds this many sets of tools in one world, steps them until they are warm, then times single
// frames and counts their allocations. Phasers, rotators and scrollers are started once with Go.
// The others need restarting to keep the load up: a mover's arrival calls its Shuttle, which sends
// it to the other target, while a Restarter checks its blinker and sprite animation on every
// update. The components refer to one another, and to the materials, sprites and shuttles, by
// plain pointers.
constexpr int kEach = 100;

// Keeps the blinkers blinking and the sprite animations playing.
class Restarter : public platform::scene::SceneComponent {
 public:
  MaterialTools::MaterialBlinker* blinker = nullptr;
  Animation::SpriteAnimation* animation = nullptr;
  // Starts an effect only from IDLE, so a running one is never cut short. Set-up calls neither
  // Blink nor Go on these two, so their first start comes from here as well. Both pointers must be
  // set before the first update, as neither is checked for null.
  void OnUpdate() override {
    if (blinker->State() == MaterialTools::MaterialBlinker::STATE::IDLE) blinker->Blink();
    if (animation->State() == Animation::SpriteAnimation::STATE::IDLE) animation->Go();
  }
};

struct Shuttle {
  TransformTools::Motion::Mover* mover = nullptr;
  void Arrived() {
    // Index 0 leads to 1 and any other index to 0. The target is chosen before the trip starts.
    mover->SetTarget(mover->CurrentTarget() == 0 ? 1 : 0);
    mover->GoToTarget();
  }
};

void BM_FrameWithMotionAndVisualTools(benchmark::State& state) {
  // The benchmark library may call this function several times while it settles on an iteration
  // count. Each call makes a new world and clock, so the static time state is cleared here and
  // again at the end.
  Core::TheTime::ResetForTests();
  testing_support::HeadlessWorld world;
  world.Create("Clock").AddComponent<Core::TheTime>();
  // One set of materials and sprites is shared by all the renderers and animations below.
  platform::render::Material skin, flash, background;
  platform::render::Sprite frames[3];
  // Sized up front because the movers' callbacks keep the elements' addresses; growing the vector
  // later would move them.
  std::vector<Shuttle> shuttles(kEach);

  for (int i = 0; i < kEach; ++i) {
    auto& bobber = world.Create("Bobber");
    auto& phaser = bobber.AddComponent<Phaser::Phaser>();
    for (int c = 0; c < 3; ++c) {
      Phaser::Channel channel;
      channel.Amplitude = 1;
      // The three channels get frequencies 1, 2 and 3.
      channel.Frequency = float(c + 1);
      phaser._channels.push_back(channel);
    }
    auto& tp = bobber.AddComponent<TransformTools::TransformPhaser>();
    tp._phaser = &phaser;
    tp._mode = TransformTools::TransformPhaser::MODE::MOVE;
    phaser.Go();

    auto& rotator = world.Create("Spinner").AddComponent<TransformTools::Rotator>();
    rotator.Speed = Vec3(10, 90, 0);
    rotator.Go();

    auto& wobble = world.Create("Wobbler").AddComponent<TransformTools::RandomRotate>();
    wobble.Min = Vec3(-20, -20, -20);
    wobble.Max = Vec3(20, 20, 20);
    wobble.Speed = 4;
    wobble.Go();

    auto& a = world.Create("A").GetTransform();
    auto& b = world.Create("B").GetTransform();
    b.SetPosition(Vec3(1, 2, 0));
    b.SetEulerAngles(Vec3(0, 45, 0));
    auto& mover = world.Create("Mover").AddComponent<TransformTools::Motion::Mover>();
    mover._objectToMove = &mover.GetTransform();
    mover.Target = {&a, &b};
    mover.TraversalTime = {0.25f, 0.25f};
    shuttles[size_t(i)].mover = &mover;
    // Subscribed before the first trip, so that its arrival already turns the mover round.
    mover.OnArrived.Add<&Shuttle::Arrived>(&shuttles[size_t(i)]);
    mover.SetTarget(1);
    mover.GoToTarget();

    auto& part = world.Create("Part");
    part.AddComponent<platform::render::MeshRenderer>(nullptr, &skin);
    auto& blinker = part.AddComponent<MaterialTools::MaterialBlinker>();
    // The MeshRenderer is added first, so that it is already on the part when this runs.
    blinker.GetRenderers();
    blinker._blinkMaterial = &flash;
    blinker.DisableRendererAfterBlink = false;

    auto& back = world.Create("Background");
    auto& scroller = back.AddComponent<MaterialScroller>();
    scroller._renderers = {&back.AddComponent<platform::render::MeshRenderer>(nullptr, &background)};
    scroller._speed = 0.1f;
    scroller.Go();

    auto& muzzle = world.Create("Muzzle");
    auto& animation = muzzle.AddComponent<Animation::SpriteAnimation>();
    animation._renderer = &muzzle.AddComponent<platform::render::SpriteRenderer>();
    animation._frames = {&frames[0], &frames[1], &frames[2]};
    // One run of the three frames adds up to 0.15, after which the Restarter has to start it
    // again.
    animation._frameTime = {0.05f, 0.05f, 0.05f};

    // Sits on the part but also drives the animation on the separate muzzle object. It comes last
    // because it needs both components.
    auto& restarter = part.AddComponent<Restarter>();
    restarter.blinker = &blinker;
    restarter.animation = &animation;
  }
  world.Step(120);  // every tool through its first frames, trips and restarts
  bench::AllocationScope allocations;
  // One step per pass makes the counter a per-frame figure: if each of the 100 rotators allocated
  // once a frame it would read 100, and a single allocation in 1000 frames would read 0.001.
  for (auto _ : state) world.Step();
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
  Core::TheTime::ResetForTests();
}
BENCHMARK(BM_FrameWithMotionAndVisualTools);

}  // namespace

BENCHMARK_MAIN();
