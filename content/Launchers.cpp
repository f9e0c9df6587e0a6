/*
 * Builds the rules side of a game scene: field bounds, object pools, launchers, score, waves and
 * power-ups. The zombie comes in two layers of templates, a scored zombie built on the doll and a
 * carrier that refers to it; both are registered once and build their objects later.
 * BuildPlayField fills the pools from these templates and ties each launcher to a pool and a spawn
 * event, so a raised event leads to a launch. Counters, events and texts are shared through the
 * registry by name, which is how the score, the wave manager, the gun and the power-up manager
 * come to use the same variables.
 */
#include "content/Launchers.h"

#include <string>

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/Cleaver.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Gun.h"
#include "Scripts/Hacklands/LaunchZombie.h"
#include "Scripts/Hacklands/Launcher.h"
#include "Scripts/Hacklands/Nudge.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "Scripts/Hacklands/ScoreManager.h"
#include "Scripts/Hacklands/SliceHandler.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/Waves/WaveManager.h"
#include "Scripts/MaterialTools/MaterialRandomizer.h"
#include "Scripts/MaterialTools/MaterialSetReference.h"
#include "Scripts/Slice/SlicePlane.h"
#include "Scripts/Slice/SliceScanner.h"
#include "content/Modes.h"
#include "content/Props.h"
#include "content/Waves.h"
#include "content/Wiring.h"
#include "content/ZombieLooks.h"
#include "content/ZombieTemplate.h"
#include "platform/core/PortableMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace content {
namespace {

using platform::core::Vec3;
using platform::scene::AssetRegistry;
using platform::scene::ObjectTemplate;
using platform::scene::Scene;
using platform::scene::SceneObject;
using Quendrix::DataAssets::GameEvent;

// The shared integer `name`, made with `initial` when it is not there yet.
Quendrix::Variables::IntVariable& Int(AssetRegistry& assets, const char* name, int initial = 0) {
  // The initial value counts only when the variable is created. An existing one is returned with
  // its current value, so building a scene a second time resets nothing here.
  return assets.FindOrCreate<Quendrix::Variables::IntVariable>(
      name, [&]() -> auto& { return assets.Create<Quendrix::Variables::IntVariable>(name, initial); });
}

// About the zombie's centre, in kg m^2: its bodies' masses at their distances in the rest pose.
constexpr float kZombieInertia = 4.5f;

// The zombie of the rules: the doll's template plus its cut rating and its skin chooser.
const ObjectTemplate& InstallScoredZombie(AssetRegistry& assets, const ZombieLayers& layers) {
  // The first call decides the layers: once the template exists, later calls get it back and their
  // layers argument has no effect.
  if (auto* existing = assets.Find<ObjectTemplate>("ScoredZombie")) return *existing;
  ZombieSettings zombie;
  zombie.layers = layers;
  zombie.offScreen = &Event(assets, kZombieOffScreen);
  const ObjectTemplate* doll = &InstallZombie(assets, zombie);
  auto* classicLook = ZombieLooks(assets).classic;
  auto* scoreEvent = &Event(assets, kScoreEvent);
  auto* sliceEvent = &Event(assets, kSliceEvent);
  auto* gameMode = &InstallGameState(assets);
  auto* zombieStat = assets.Require<Hacklands::SliceStat>("ZombieStat");
  // This pointer is read once, at installation, so the game state must already hold its material
  // set. Zombies built later share that set object, and a different set assigned to the game state
  // afterwards would not reach them.
  auto* skins = gameMode->_currentMaterialSet;
  // The builder runs long after this function has returned, so it captures its pointers by value.
  // The lookups above are thus done once and not for each zombie, and the assets have to outlive
  // the template.
  return assets.Create<ObjectTemplate>("ScoredZombie", [=](Scene& scene) -> SceneObject& {
    SceneObject& root = doll->Build(scene);
    auto& handler = root.AddComponent<Hacklands::SliceHandler>();
    // Relies on the doll's template putting its Doll component on the root object, as GetComponent
    // is asked of the root alone.
    handler._doll = root.GetComponent<Quendrix::DismemberDoll::Doll>();
    handler._scoreEvent = scoreEvent;
    handler._sliceEvent = sliceEvent;
    handler._gameMode = gameMode;
    handler._zombieStat = zombieStat;
    auto& skin = root.AddComponent<Quendrix::MaterialTools::MaterialRandomizer>();
    skin._originalMaterial = classicLook;
    skin._materialSet = skins;
    skin._root = &root.GetTransform();
    return root;
  });
}

// The pool keeps a pointer to the template, not a copy, so the template must outlive the scene's
// pools. The pool's own object, placed at the given point, also serves as the root for its
// instances.
Quendrix::Pooling::Pool& MakePool(Scene& scene, const char* name, const ObjectTemplate& tmpl, int size, Vec3 at) {
  auto& root = scene.CreateObject(name);
  root.GetTransform().SetPosition(at);
  auto& pool = root.AddComponent<Quendrix::Pooling::Pool>();
  pool._prefab = &tmpl;
  pool._poolSize = size;
  pool._poolRoot = &root.GetTransform();
  return pool;
}

// The figures that set one launcher apart from another: its place across the screen and the ranges
// for push and sideways offset. The height is not included, because BuildPlayField gives every
// launcher the same one.
struct LauncherSpec {
  const char* name;
  float x;
  float minPushX, maxPushX, minPushY, maxPushY, minOffsetX, maxOffsetX;
};

Hacklands::Launcher& MakeLauncher(Scene& scene, const LauncherSpec& spec, float y, Quendrix::Pooling::Pool& pool) {
  auto& o = scene.CreateObject(spec.name);
  o.GetTransform().SetPosition({spec.x, y, 0});
  auto& launcher = o.AddComponent<Hacklands::Launcher>();
  launcher._pool = &pool;
  // The launcher launches from its own transform, so moving this object moves the launch point
  // with it.
  launcher._launchPos = &o.GetTransform();
  launcher._minPushX = spec.minPushX;
  launcher._maxPushX = spec.maxPushX;
  launcher._minPushY = spec.minPushY;
  launcher._maxPushY = spec.maxPushY;
  launcher._minOffsetX = spec.minOffsetX;
  launcher._maxOffsetX = spec.maxOffsetX;
  return launcher;
}

void ListenForLaunch(Hacklands::Launcher& launcher, GameEvent& event) {
  // Launch is overloaded, and the cast picks the version without arguments. The listener sits on
  // the launcher's own object, so it comes and goes with the launcher it calls.
  Listen(launcher.Object(), &event)
      .Response.Add<static_cast<void (Hacklands::Launcher::*)()>(&Hacklands::Launcher::Launch)>(&launcher);
}

}  // namespace

const ObjectTemplate& InstallLaunchZombie(AssetRegistry& assets, const ZombieLayers& layers) {
  // As with the scored zombie, the layers of the first call stay in force. InstallGame makes that
  // call at start-up with game.Layers, so a scene that passes other layers still gets the first
  // template.
  if (auto* existing = assets.Find<ObjectTemplate>("LaunchZombie")) return *existing;
  const ObjectTemplate* zombie = &InstallScoredZombie(assets, layers);
  // The carrier stores only a pointer to the zombie's template. Its body starts kinematic and
  // without gravity, so physics does not move a carrier that waits in the pool.
  return assets.Create<ObjectTemplate>("LaunchZombie", [zombie](Scene& scene) -> SceneObject& {
    auto& o = scene.CreateObject("LaunchZombie");
    auto& carrier = o.AddComponent<Hacklands::LaunchZombie>();
    carrier._zombiePrefab = zombie;
    // The carrier stands in for the zombie it holds until the launch torque
    // has turned it: with a zombie's inertia that torque gives it (and the
    // zombie it is handed to) a slow tumble, not the dozens of turns a second
    // a body of its own size would take.
    carrier._body = &o.AddComponent<platform::physics::RigidBody>(platform::physics::RigidBodySettings{
        .mass = 1, .useGravity = false, .isKinematic = true, .inertia = Vec3(kZombieInertia)});
    return o;
  });
}

void BuildFieldBounds(Scene& scene, const platform::render::Camera& camera, const PlayFieldSettings& settings) {
  const Vec3 eye = camera.GetTransform().Position();
  // Half the height of the view in the plane z = 0, found from the camera's distance. At z = -10
  // with 48 degrees it is 10 * tan(24 degrees), about 4.45, and the 9 : 16 aspect makes the half
  // width about 2.50. The camera must therefore stand at negative z; its rotation is not
  // considered, and the angle comes from the settings, not from the camera.
  const float halfHeight = -eye.z * platform::core::Tan(settings.view.fieldOfView * 0.5f * platform::core::kDegToRad);
  const platform::core::Vec2 half{halfHeight * settings.view.Aspect(), halfHeight};
  const float t = settings.borderThickness;
  const float depth = 8;
  struct Slab {
    const char* name;
    Vec3 center, size;
  };
  // Each centre lies half a thickness outside the view, so the inner faces touch its edge: with t
  // = 1 the left slab is centred near x = -3.0 and ends near -2.5. The extra 8 * t makes each slab
  // reach 4 * t past the view at both ends, so the slabs overlap at the corners and leave no gap.
  const Slab slabs[] = {
      {"BorderLeft", {eye.x - half.x - t / 2, eye.y, 0}, {t, half.y * 2 + 8 * t, depth}},
      {"BorderRight", {eye.x + half.x + t / 2, eye.y, 0}, {t, half.y * 2 + 8 * t, depth}},
      {"BorderTop", {eye.x, eye.y + half.y + t / 2, 0}, {half.x * 2 + 8 * t, t, depth}},
      {"BorderBottom", {eye.x, eye.y - half.y - t / 2, 0}, {half.x * 2 + 8 * t, t, depth}},
  };
  for (const Slab& s : slabs) {
    auto& o = scene.CreateObject(s.name);
    o.SetLayer(settings.layers.border);
    o.GetTransform().SetPosition(s.center);
    // The last flag is true here and false for the floor. Launches start at y = -6.68, beneath the
    // bottom slab at about -5.45 to -4.45, so the borders have to let bodies through.
    o.AddComponent<platform::physics::BoxCollider>(platform::physics::BoxColliderSettings{{}, s.size, true});
  }
  auto& floor = scene.CreateObject("Floor");
  floor.SetLayer(settings.layers.floor);
  // The box is 1 high, so a centre 0.5 below floorY puts its top face exactly at floorY.
  floor.GetTransform().SetPosition({eye.x, settings.floorY - 0.5f, 0});
  floor.AddComponent<platform::physics::BoxCollider>(platform::physics::BoxColliderSettings{{}, {60, 1, 20}, false});
}

PlayField BuildPlayField(Scene& scene, AssetRegistry& assets, const platform::render::Camera& camera,
                         const PlayFieldSettings& settings) {
  // Everything up to EndBuild is created as one batch, so new objects for the field belong between
  // the two calls.
  scene.BeginBuild();
  BuildFieldBounds(scene, camera, settings);
  const PropSet props = InstallProps(assets, settings.layers);
  auto& gameMode = InstallGameState(assets);
  // With the default floor at -9 the pools rest at y = -29, far below both the view and the floor,
  // and 4 units apart in x so that their contents do not overlap.
  const Vec3 parked{0, settings.floorY - 20, 0};

  PlayField field;
  field.zombiePool =
      &MakePool(scene, "ZombiePool", InstallLaunchZombie(assets, settings.layers), settings.zombies, parked);
  field.barrelPool = &MakePool(scene, "BarrelPool", *props.barrel, settings.barrels, parked + Vec3(4, 0, 0));
  field.bonusPool = &MakePool(scene, "BonusPool", *props.bonus, settings.bonuses, parked + Vec3(8, 0, 0));
  field.brainPool = &MakePool(scene, "BrainPool", *props.brain, settings.brains, parked + Vec3(12, 0, 0));

  // Pushes carry a zombie from below the view to an apex in its upper half,
  // its head still on screen at the highest, and back down; the side
  // launchers lean towards the middle.
  const float x = settings.sideLauncherX;
  // The default height is below the bottom edge of the view, at about -4.45, so objects enter from
  // off screen.
  const float y = settings.launchY;
  field.left =
      &MakeLauncher(scene, {"LauncherLeft", -x, 0.18f, 0.88f, 7.25f, 8.19f, -0.23f, 0.23f}, y, *field.zombiePool);
  field.center =
      &MakeLauncher(scene, {"LauncherCenter", 0, -0.53f, 0.53f, 7.42f, 8.34f, -0.39f, 0.39f}, y, *field.zombiePool);
  // The side launchers mirror each other: the left pushes 0.18 to 0.88 to the right, this one the
  // same amounts to the left. Keep the pairs in step when tuning. All three zombie launchers draw
  // on the one zombie pool, so its size limits them together.
  field.right =
      &MakeLauncher(scene, {"LauncherRight", x, -0.88f, -0.18f, 7.25f, 8.19f, -0.23f, 0.23f}, y, *field.zombiePool);
  field.barrel =
      &MakeLauncher(scene, {"LauncherBarrel", 0, -0.7f, 0.7f, 7.33f, 8.29f, -1.16f, 1.16f}, y, *field.barrelPool);
  field.bonus =
      &MakeLauncher(scene, {"LauncherBonus", 0, -0.44f, 0.44f, 7.55f, 8.34f, -0.77f, 0.77f}, y, *field.bonusPool);
  ListenForLaunch(*field.left, Event(assets, kSpawnLeft));
  ListenForLaunch(*field.center, Event(assets, kSpawnCenter));
  ListenForLaunch(*field.right, Event(assets, kSpawnRight));
  ListenForLaunch(*field.barrel, Event(assets, kSpawnBarrel));
  // The bonus launcher uses the overload that takes two objects, so the data sent with the event
  // reaches Launch. That is why it does not go through ListenForLaunch, whose calls carry no data.
  Listen(field.bonus->Object(), &Event(assets, kBonusLaunchEvent))
      .ResponseWithData
      .Add<static_cast<void (Hacklands::Launcher::*)(platform::scene::Object, platform::scene::Object)>(
          &Hacklands::Launcher::Launch)>(field.bonus);

  auto& scoreObject = scene.CreateObject("Score");
  auto& score = scoreObject.AddComponent<Hacklands::ScoreManager>();
  score._currentScore = &Int(assets, kCurrentScore);
  score._newHighScore = &assets.FindOrCreate<Quendrix::Variables::BoolVariable>(
      kNewHighScore, [&]() -> auto& { return assets.Create<Quendrix::Variables::BoolVariable>(kNewHighScore); });
  score._currentMultiplier = &Int(assets, kCurrentMultiplier);
  score._multiplierLower = &Int(assets, kMultiplierLower);
  score._multiplierUpper = &Int(assets, kMultiplierUpper);
  // When no step table is registered the score manager keeps its own default steps.
  if (const auto* steps = assets.Find<MultiplierSteps>(MultiplierSteps::kName)) score._multiplierSteps = steps->Steps;
  score._brainPool = field.brainPool;
  score._gameMode = &gameMode;
  score._brainScoreMaterial = props.brainScoreLook;
  score._brainTimeMaterial = props.brainTimeLook;
  score._headShotStat = assets.Require<Hacklands::SliceStat>("HeadShotStat");
  score._perfectStat = assets.Require<Hacklands::SliceStat>("PerfectStat");
  using Quendrix::DataAssets::TextItem;
  score._headshotText = assets.Require<TextItem>("msg.headshot");
  score._perfectText = assets.Require<TextItem>("msg.perfect");
  score._multiplierText = assets.Require<TextItem>("msg.multiplier_up");
  score._extraTimeText = assets.Require<TextItem>("msg.extra_time");
  // Cuts and brain hits both arrive at AddScoreEvent along with their event data, so that one
  // method has to cope with both kinds.
  for (const char* event : {kScoreEvent, kBrainHitEvent})
    Listen(scoreObject, &Event(assets, event)).ResponseWithData.Add<&Hacklands::ScoreManager::AddScoreEvent>(&score);
  field.score = &score;

  field.waves = &scene.CreateObject("Waves").AddComponent<Hacklands::WaveManager>();
  // The waves read the same multiplier variable as the score, so the two cannot drift apart.
  field.waves->_currentMultiplier = score._currentMultiplier;
  scene.EndBuild();
  return field;
}

PowerUps BuildPowerUps(Scene& scene, AssetRegistry& assets, const PowerUpSetup& setup) {
  using Quendrix::Variables::FloatVariable;
  const PropSet props = InstallProps(assets, setup.layers);
  auto* iconLook = assets.Require<platform::render::Material>("BonusIcon");
  // Gives an object a picture drawn with the shared icon material. A power-up without an item
  // still gets its renderer, only with no sprite, so the pointers handed on below are valid either
  // way.
  auto sprite = [&](SceneObject& o, const Hacklands::BonusItem* item) -> platform::render::SpriteRenderer& {
    auto& r = o.AddComponent<platform::render::SpriteRenderer>();
    r.SetSprite(item ? item->Icon : nullptr);
    r.SetSharedMaterial(iconLook);
    r.SetSortingOrder(10);
    return r;
  };
  scene.BeginBuild();
  PowerUps out;
  auto& cleaverObject = scene.CreateObject("Cleaver");
  out.cleaver = &cleaverObject.AddComponent<Hacklands::Cleaver>();
  out.cleaver->_slicePlane = setup.plane;
  out.cleaver->_touchDown = setup.touchDown;
  out.cleaver->_renderer = &sprite(cleaverObject, props.Bonus(Hacklands::PowerUpId::Cleaver).item);
  // Only the picture is switched off. The cleaver's object stays active, unlike the gun's, which
  // is deactivated as a whole at the end.
  out.cleaver->_renderer->SetEnabled(false);

  auto& gunObject = scene.CreateObject("Gun");
  out.gun = &gunObject.AddComponent<Hacklands::Gun>();
  out.gun->_slicePlane = setup.plane;
  out.gun->_bulletsLeft = &Int(assets, kBulletsLeft);
  // Crosshair, rest point and picture are children of the gun object, so deactivating that one
  // object hides them all and stops their components.
  auto& crossHair = scene.CreateObject("CrossHair", &gunObject.GetTransform());
  crossHair.SetLayer(setup.layers.shot);
  out.gun->_crossHair = &crossHair;
  out.gun->_collider = &crossHair.AddComponent<platform::physics::SphereCollider>(
      platform::physics::SphereColliderSettings{.radius = 0.35f, .isTrigger = true});
  // The shot collider starts switched off, so the crosshair touches nothing merely by being in the
  // scene.
  out.gun->_collider->SetEnabled(false);
  // The gun picture rests at the bottom right of the view and kicks back at each shot.
  auto& rest = scene.CreateObject("GunRest", &gunObject.GetTransform());
  rest.GetTransform().SetPosition({2.2f, -4.6f, -1});
  auto& picture = scene.CreateObject("GunPicture", &gunObject.GetTransform());
  picture.GetTransform().SetLocalScale(Vec3(2));
  sprite(picture, props.Bonus(Hacklands::PowerUpId::Gun).item);
  out.gun->_nudge = &picture.AddComponent<Hacklands::Nudge>();
  // The anchor is a sibling of the picture, not its child, so it stays put while the picture kicks
  // back and can serve as the place to return to.
  out.gun->_nudge->_anchor = &rest.GetTransform();
  out.gun->_nudge->_objectToNudge = &picture.GetTransform();
  out.gun->_nudge->_speed = 4;

  auto& managerObject = scene.CreateObject("PowerUps");
  auto& manager = managerObject.AddComponent<Hacklands::PowerUpManager>();
  manager._bulletsLeft = out.gun->_bulletsLeft;
  manager._bullets = &Int(assets, kBullets, 6);
  manager._sloMoTime = &Int(assets, kSloMoTime, 5000);
  manager._sloMoTimeLeft = &Int(assets, kSloMoTimeLeft);
  manager._cleaverHealth = &Int(assets, kCleaverHealth);
  // These are the variables of the plane itself, which all slice planes share, so the manager
  // changes the blade for every finger. The plane in the setup must not be null, although its
  // default is.
  manager._sliceWithRadius = setup.plane->_sliceWithRadius;
  manager._sliceRadius = setup.plane->_radius;
  // Taken from the plane only the first time. Later scenes find the stored value, so a radius left
  // changed by an earlier game cannot become the new default.
  manager._defaultSliceRadius = &assets.FindOrCreate<FloatVariable>(kDefaultSliceRadius, [&]() -> FloatVariable& {
    return assets.Create<FloatVariable>(kDefaultSliceRadius, setup.plane->Radius());
  });
  manager._cleaver = out.cleaver;
  manager._gun = out.gun;
  manager._sliceScanners = setup.scanners;
  using Quendrix::DataAssets::TextItem;
  // The power-up's id is the index into the text array, so a new id also needs a slot there.
  for (const PowerUpContent& powerUp : PowerUpTable())
    manager._texts[size_t(powerUp.id)] = assets.Require<TextItem>(powerUp.text);
  out.manager = &manager;
  // Done last, once the gun's parts are created and linked.
  gunObject.SetActive(false);
  scene.EndBuild();
  return out;
}

}  // namespace content
