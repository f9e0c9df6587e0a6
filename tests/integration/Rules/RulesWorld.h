#pragma once
// A headless game field with real physics: the camera of the game at
// (0, 0, -10) looking along +Z with a 9 : 16 view, the rules content
// (modes, waves, props, launchers, score), one mouse-driven slicer, and
// helpers to pick launched zombies and stroke across their parts.
#include <string>
#include <vector>

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/DismemberDoll/Sliceable.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Gun.h"
#include "Scripts/Hacklands/LaunchZombie.h"
#include "Scripts/Hacklands/Launcher.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "Scripts/Hacklands/ScoreManager.h"
#include "Scripts/Hacklands/Waves/WaveManager.h"
#include "content/Launchers.h"
#include "content/Modes.h"
#include "content/Props.h"
#include "content/Scenes/Statistics.h"
#include "content/Texts.h"
#include "content/Waves.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/Scripts/Slice/SliceTestWorld.h"
#include "tests/support/HeadlessWorld.h"

namespace rules_integration {

using platform::core::Vec2;
using platform::core::Vec3;
using Quendrix::DismemberDoll::BodyPart;
using Quendrix::DismemberDoll::Doll;

// Updates the power-ups every frame, as the game controller does in play.
class PowerUpDriver : public platform::scene::SceneComponent {
 public:
  void OnUpdate() override { manager->UpdatePowerUps(); }
  Hacklands::PowerUpManager* manager = nullptr;
};

class RulesWorld {
 public:
  explicit RulesWorld(const char* mode, uint64_t seed = 11)
      : script(world.engine.AddSystem<platform::input::ScriptedInput>()),
        input(world.engine.AddSystem<platform::input::Input>()),
        physics(world.engine.AddSystem<platform::physics::PhysicsWorld>()) {
    world.engine.AddSystem<platform::render::RenderSystem>();
    platform::core::Random::Shared().Seed(seed);
    Quendrix::Core::TheTime::ResetForTests();
    content::ApplyZombieLayerRules(physics, layers);
    auto& assets = world.engine.Assets();
    content::LoadTexts(assets, platform::core::AssetPath("texts.json"));
    content::MakeSliceStats(assets);
    content::InstallProps(assets, layers);
    content::LoadWaves(assets, platform::core::AssetPath("waves.json"));
    const auto modes = content::LoadModes(assets, platform::core::AssetPath("modes.json"));
    current = modes.Current;
    current->Reference = assets.Find<Hacklands::GameMode>(mode);

    auto& scene = world.Scene();
    scene.BeginBuild();
    world.Create("Clock").AddComponent<Quendrix::Core::TheTime>();
    camera = &world.Create("Camera").AddComponent<platform::render::Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->SetAspect(9.0f / 16.0f);
    scene.EndBuild();
    field = content::BuildPlayField(scene, assets, *camera);

    plane.plane.Initialize(24);
    auto& feeder = world.Create("Feeder").AddComponent<Quendrix::Slicer::SlicePointFeeder>();
    feeder._camera = camera;
    feeder._slicePlane = &plane.plane;
    feeder._length = &plane.length;
    feeder._touchDown = &plane.touchDown;
    feeder.MouseInput = true;
    feeder.NearSliceZ = 5;
    feeder.FarSliceZ = 15;
    feeder.FarSliceTopZ = 15;
    scanner = &world.Create("Scanner").AddComponent<Quendrix::Slicer::SliceScanner>();
    scanner->_slicePlane = &plane.plane;
    scanner->_currentSlice = &plane.currentSlice;
    scanner->_layerMask = platform::physics::LayerBit(layers.slice);

    Count(content::kZombieOffScreen, offScreen);
    powerUps = content::BuildPowerUps(scene, assets, {&plane.plane, &plane.touchDown, {scanner}, layers});
    // What the game controller does in play: bonus hits start their power-up, and the power-ups run every frame.
    auto* manager = powerUps.manager;
    On(content::kCleaverHitEvent, [manager] { manager->StartCleaver(); });
    On(content::kGunHitEvent, [manager] { manager->StartGun(); });
    On(content::kSloMoHitEvent, [manager] { manager->StartSloMo(); });
    scene.BeginBuild();
    world.Create("Play").AddComponent<PowerUpDriver>().manager = manager;
    scene.EndBuild();
    current->ApplyGameMode();
    field.score->ResetScore();
    field.waves->SetWaveList(current->Reference->Waves);
  }

  // Runs `response` at each raise of the named event.
  template <typename F>
  void On(const char* event, F response) {
    auto& scene = world.Scene();
    scene.BeginBuild();
    auto& l = world.Create(std::string("On") + event).AddComponent<Quendrix::Core::GameEventListener>();
    l.Event = world.engine.Assets().Find<Quendrix::DataAssets::GameEvent>(event);
    scene.EndBuild();
    l.Response.AddOwned(std::move(response));
  }
  void Count(const char* event, int& counter) {
    On(event, [&counter] { ++counter; });
  }

  // Steps until the pools are filled.
  void WarmUp() {
    for (int i = 0; i < 40 && field.zombiePool->State() != Quendrix::Pooling::Pool::STATE::READY; ++i) world.Step();
    world.Step(2);
  }

  std::vector<Hacklands::LaunchZombie*> Flying() const {
    std::vector<Hacklands::LaunchZombie*> out;
    for (auto* o : field.zombiePool->InUse())
      if (auto* z = dynamic_cast<Hacklands::LaunchZombie*>(o);
          z && z->State() == Hacklands::LaunchZombie::STATE::IN_PLAY)
        out.push_back(z);
    return out;
  }

  // Steps until some zombie in play is near the top of its flight; none after `frames`.
  Hacklands::LaunchZombie* StepToApex(int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      world.Step();
      for (auto* z : Flying())
        if (z->GetDoll()->GetRootBody()->Velocity().y < 0.5f && z->GetDoll()->GetPartsSliced() == 0) return z;
    }
    return nullptr;
  }

  Vec2 Screen(const Vec3& at) const {
    const Vec3 s = camera->WorldToScreenPoint(at);
    return {s.x, s.y};
  }

  // A mouse flick across the body at `at`, square to the line from the doll's
  // hips to its head, `reach` metres either side: pressed in one frame and
  // lifted in the next, so the whole cut is one quad of the next frame.
  void FlickAcross(const Doll& doll, const Vec3& at, float reach) {
    const Vec3 square = SquareToBody(doll);
    script.MouseStroke(Screen(at - square * reach), Screen(at + square * reach), 1);
  }
  // The same flick pressed on `from` and drawn `length` metres along the
  // square: its depth-wise edge runs through `from` at every depth, where the
  // scanner's rays across the quad lie only at its near, middle and far depths.
  void FlickFrom(const Doll& doll, const Vec3& from, float length) {
    script.MouseStroke(Screen(from), Screen(from + SquareToBody(doll) * length), 1);
  }
  // The world centre of the part's slice shape.
  static Vec3 SliceCentre(const BodyPart& part) {
    const auto& slice = part._sliceTrigger->Object();
    return slice.GetTransform().TransformPoint(slice.GetComponent<platform::physics::Collider>()->Center());
  }
  static Vec3 SquareToBody(const Doll& doll) {
    Vec3 axis = doll._head->GetPos() - doll.GetRootBody()->GetTransform().Position();
    axis.z = 0;
    axis = glm::normalize(axis);
    return {-axis.y, axis.x, 0};
  }
  Vec3 AxisBeyond(const Doll& doll, const BodyPart& part, float metres) const {
    Vec3 axis = doll._head->GetPos() - doll.GetRootBody()->GetTransform().Position();
    axis.z = 0;
    return part.GetPos() + glm::normalize(axis) * metres;
  }

  testing_support::HeadlessWorld world;
  content::ZombieLayers layers;
  platform::input::ScriptedInput& script;
  platform::input::Input& input;
  platform::physics::PhysicsWorld& physics;
  platform::render::Camera* camera = nullptr;
  Hacklands::GameModeReference* current = nullptr;
  content::PlayField field;
  content::PowerUps powerUps;
  slice_testing::PlaneAssets plane;
  Quendrix::Slicer::SliceScanner* scanner = nullptr;
  int offScreen = 0;
};

}  // namespace rules_integration
