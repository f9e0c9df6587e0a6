/*
 * Builds the flying props, their looks and their hit effects as named assets in a registry, and
 * returns pointers to them in a PropSet. InstallProps either finds a set made earlier or creates
 * everything: Lathe shapes the meshes, Icon rasterises the table's painters, and Burst and the
 * prop templates store callbacks that build objects when a scene asks for them. Those callbacks
 * run after InstallProps has returned, so whatever they use must be copied or belong to the
 * registry. The finding and the creating path must agree on names and fill the same fields.
 */
#include "content/Props.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/Hacklands/Barrel.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "Scripts/Hacklands/BonusItems/BonusSliceable.h"
#include "Scripts/Hacklands/Brain.h"
#include "Scripts/Hacklands/HitEffect.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "content/Wiring.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace content {

namespace {

using platform::core::Rgba;
using platform::core::Vec2;
using platform::core::Vec3;
using platform::render::Material;
using platform::render::Mesh;
using platform::scene::AssetRegistry;
using platform::scene::ObjectTemplate;
using platform::scene::Scene;
using platform::scene::SceneObject;
constexpr float kPi = std::numbers::pi_v<float>;

// A closed surface of revolution about Y: `radius(v)` at height `height(v)`
// for v in [0, 1], with `shade(u, v)` as vertex colour (u around, v up).
template <typename Radius, typename Height, typename Shade>
Mesh& Lathe(AssetRegistry& assets, const char* name, int around, int up, Radius radius, Height height, Shade shade) {
  // All three callbacks receive both u and v. The grid has one column more than `around`, because
  // the vertices at u = 0 and u = 1 share a place but carry their own colours; the brain's 64 by
  // 40 cells need 65 * 41 = 2665 vertices.
  std::vector<Vec3> positions;
  std::vector<Rgba> colors;
  std::vector<uint32_t> indices;
  for (int j = 0; j <= up; ++j) {
    const float v = float(j) / float(up);
    for (int i = 0; i <= around; ++i) {
      const float u = float(i) / float(around);
      const float a = u * 2 * kPi;
      const float r = radius(u, v);
      positions.push_back({r * std::cos(a), height(u, v), r * std::sin(a)});
      colors.push_back(shade(u, v));
    }
  }
  const uint32_t row = uint32_t(around + 1);
  for (uint32_t j = 0; j < uint32_t(up); ++j)
    for (uint32_t i = 0; i < uint32_t(around); ++i) {
      // The corners of one cell: a and b lie side by side on the lower ring, c and d above them.
      // In the brain's first cell they are 0, 1, 65 and 66.
      const uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
      // Both triangles wind the same way, which decides the side that faces out; a change to one
      // must be made to the other.
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  auto& mesh = assets.Create<Mesh>(name);
  mesh.SetPositions(std::move(positions));
  mesh.SetColors(std::move(colors));
  mesh.SetTriangles(std::move(indices));
  // Normals and bounds are worked out from the positions and triangles, so these calls come after
  // both are set.
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  return mesh;
}

// A brain: two lobes side by side with a deep groove between them and winding folds all over.
Mesh& BrainMesh(AssetRegistry& assets) {
  // Works on the point's direction on a unit sphere instead of on u and v, so the folds meet
  // without a step where u wraps round and at the poles. The result stays within 0.06 + 0.04 = 0.1
  // either way.
  auto fold = [](float u, float v) {
    const float a = u * 2 * kPi, p = v * kPi;
    const Vec3 d(std::sin(p) * std::cos(a), -std::cos(p), std::sin(p) * std::sin(a));
    return 0.06f * std::sin(14 * d.x + 6 * std::sin(9 * d.y)) * std::sin(12 * d.y + 5 * std::sin(8 * d.z)) +
           0.04f * std::sin(17 * d.z + 4 * std::sin(11 * d.x));
  };
  // A dent along the plane x = 0 that parts the two lobes. It is 0.22 deep in the middle, about
  // 0.12 at x = 0.1 and almost nothing at x = 0.3, and fades out towards the poles.
  auto groove = [](float u, float v) {
    const float x = std::sin(v * kPi) * std::cos(u * 2 * kPi);
    return 0.22f * std::exp(-60 * x * x) * std::sin(v * kPi);
  };
  // The sine brings the radius to nothing at the top and bottom, which closes the surface. Folds
  // add at most a tenth, so the brain stays within 0.33 across and 0.275 up or down.
  return Lathe(
      assets, "BrainMesh", 64, 40,
      [&](float u, float v) { return 0.3f * (1 + fold(u, v) - groove(u, v)) * std::sin(v * kPi); },
      [&](float u, float v) { return -0.25f * std::cos(v * kPi) * (1 + fold(u, v)); },
      [&](float u, float v) {
        // Folds brighten and the groove darkens; the clamp keeps the deepest places from going
        // black. The colour is a plain grey, so one mesh serves both the pink and the blue
        // material.
        const float shade = std::clamp(0.75f + 4 * fold(u, v) - 2 * groove(u, v), 0.3f, 1.0f);
        return Rgba{shade, shade, shade, 1};
      });
}

// A barrel: bulging staves, dark rims and a hazard band round its middle.
Mesh& BarrelMesh(AssetRegistry& assets) {
  return Lathe(
      assets, "BarrelMesh", 32, 16,
      [](float, float v) {
        // Relies on Lathe giving exactly 0 and 1 on the end rings. These shrink to a point while
        // the next ring is already about 0.33 wide, which makes the lids.
        if (v <= 0 || v >= 1) return 0.0f;  // closed ends
        return 0.32f + 0.04f * std::sin(v * kPi);
      },
      [](float, float v) { return std::clamp(v, 0.03f, 0.97f) * 0.9f - 0.45f; },
      [](float u, float v) {
        // Colours are set per vertex, so a band shows only if a ring falls inside it. With 16
        // steps the narrow rims catch one ring each, at v = 0.3125 and 0.6875; another step count
        // may miss them.
        if (v < 0.12f || v > 0.88f || std::abs(v - 0.3f) < 0.03f || std::abs(v - 0.7f) < 0.03f)
          return Rgba{0.25f, 0.25f, 0.28f, 1};  // steel rims
        // Twelve yellow and black pairs go round the barrel. The v term shifts them by a quarter
        // of a pair from one ring to the next, which slants the stripes.
        if (std::abs(v - 0.5f) < 0.09f)         // hazard stripes
          return std::fmod(u * 12 + v * 4, 1.0f) < 0.5f ? Rgba{1, 0.85f, 0.1f, 1} : Rgba{0.1f, 0.1f, 0.1f, 1};
        return Rgba{0.8f, 0.12f, 0.08f, 1};  // red paint
      });
}

// A coin behind a bonus icon: a flat, gold-rimmed disc facing the camera.
Mesh& BonusDiscMesh(AssetRegistry& assets) {
  // A thin lens, 0.42 in radius and 0.06 to each side, lying flat about Y; the bonus template
  // turns it upright. Of its seven rings the middle three are gold, so the gold covers only the
  // outer edge from radius 0.36.
  auto& mesh = Lathe(
      assets, "BonusDiscMesh", 40, 6, [](float, float v) { return 0.42f * std::sin(v * kPi); },
      [](float, float v) { return 0.06f * -std::cos(v * kPi); },
      [](float, float v) {
        return std::abs(v - 0.5f) < 0.2f ? Rgba{1, 0.8f, 0.2f, 1} : Rgba{0.95f, 0.95f, 1, 1};
      });
  return mesh;
}

// Draws a 64 x 64 icon whose pixels `paint` colours (alpha 0 where it returns none).
platform::render::Sprite& Icon(AssetRegistry& assets, const char* name, Rgba (*paint)(float x, float y)) {
  constexpr int kSize = 64;
  std::vector<uint8_t> rgba;
  rgba.reserve(kSize * kSize * 4);
  // Texture rows run from the top down; the painters take y upwards.
  for (int row = 0; row < kSize; ++row)
    for (int x = 0; x < kSize; ++x) {
      // Takes pixel centres and turns y over: row 0 gives y = 0.984, the top for a painter.
      const Rgba c = paint((x + 0.5f) / kSize * 2 - 1, 1 - (row + 0.5f) / kSize * 2);
      for (float f : {c.r, c.g, c.b, c.a}) rgba.push_back(uint8_t(std::clamp(f, 0.0f, 1.0f) * 255));
    }
  auto& texture =
      assets.Create<platform::render::Texture>(std::string(name) + "Texture", kSize, kSize, std::move(rgba));
  return assets.Create<platform::render::Sprite>(name, &texture, 80.0f);
}

platform::render::ParticleSettings BurstSettings(Rgba color, int count, float speed) {
  platform::render::ParticleSettings s;
  s.Duration = 0.3f;
  s.PlayOnEnable = true;
  s.EmissionRate = 0;
  // One burst at time 0 is the whole emission, as the rate is zero; MaxParticles equals the count
  // so that none of it is cut.
  s.Bursts = {{0, count}};
  s.StartLifetime = {0.3f, 0.7f};
  s.StartSpeed = {speed * 0.5f, speed};
  s.StartSize = {0.05f, 0.14f};
  s.StartColor = color;
  s.GravityModifier = 0.5f;
  s.Drag = 1;
  s.Shape = platform::render::EmitShape::Sphere;
  s.Radius = 0.2f;
  s.MaxParticles = count;
  s.EndSizeFactor = 0.2f;
  s.EndAlphaFactor = 0;
  return s;
}

// A short burst of particles that its prop replays at every hit.
const ObjectTemplate& Burst(AssetRegistry& assets, const char* name, Rgba color, int count, float speed) {
  const platform::render::ParticleSettings settings = BurstSettings(color, count, speed);
  // The callback outlives this call, so it keeps its own copy of the name and settings. MakeBonus
  // passes the characters of a temporary string, and a stored pointer to them would dangle.
  return assets.Create<ObjectTemplate>(name, [name = std::string(name), settings](Scene& scene) -> SceneObject& {
    auto& o = scene.CreateObject(name);
    o.AddComponent<Hacklands::HitEffect>()._particles = &o.AddComponent<platform::render::ParticleSystem>(settings);
    return o;
  });
}

// The common body of a prop: a dynamic body with a slice sphere on the slice
// layer, and a child trigger that feels the floor.
template <typename T>
T& BuildProp(Scene& scene, const char* name, const ZombieLayers& layers, float radius) {
  // T must offer _body, _triggerCatcher and _floorLayers. The caller adds the hit event, hit
  // prefab and renderer its type needs.
  auto& o = scene.CreateObject(name);
  o.SetLayer(layers.slice);
  auto& prop = o.AddComponent<T>();
  // Starts kinematic and without gravity, so a new prop hangs still until other code sets it
  // moving.
  prop._body = &o.AddComponent<platform::physics::RigidBody>(
      platform::physics::RigidBodySettings{.mass = 1, .angularDrag = 0.2f, .useGravity = false, .isKinematic = true});
  o.AddComponent<platform::physics::SphereCollider>(
      platform::physics::SphereColliderSettings{.radius = radius, .isTrigger = true});
  // A layer belongs to a whole object, so the floor check needs a child of its own to be on a
  // different layer from the slice sphere.
  auto& trigger = scene.CreateObject("FloorTrigger", &o.GetTransform());
  trigger.SetLayer(layers.trigger);
  // Smaller than the slice sphere, so a prop sinks a little before it touches the floor: a brain's
  // 0.35 becomes 0.28.
  trigger.AddComponent<platform::physics::SphereCollider>(
      platform::physics::SphereColliderSettings{.radius = radius * 0.8f, .isTrigger = true});
  prop._triggerCatcher = &trigger.AddComponent<Quendrix::Collisions::TriggerCatcher>();
  prop._floorLayers = platform::physics::LayerBit(layers.floor);
  return prop;
}

// Derives the asset names from the table's name: "Cleaver" gives "CleaverIcon", "CleaverHit" and
// "LaunchCleaver". PowerUp names must therefore differ, and InstallProps spells the "Launch"
// prefix again when it looks a request up.
BonusKind MakeBonus(AssetRegistry& assets, const PowerUpContent& powerUp, Quendrix::DataAssets::GameEvent& launch) {
  const std::string item = powerUp.name;
  auto& bonus = assets.Create<Hacklands::BonusItem>(item);
  bonus.Icon = &Icon(assets, (item + "Icon").c_str(), powerUp.icon);
  bonus.HitEvent = &Event(assets, powerUp.hitEvent);
  bonus.HitPrefab = &Burst(assets, (item + "Hit").c_str(), powerUp.burst, 40, 5);
  auto& request = assets.Create<Hacklands::BonusItemLaunchEvent>("Launch" + item);
  request._bonusItem = &bonus;
  // The requests of all the power-ups share this one event; the bonus item stored beside it tells
  // them apart.
  request._launchEvent = &launch;
  return {&bonus, &request};
}

}  // namespace

PropSet InstallProps(AssetRegistry& assets, const ZombieLayers& layers) {
  PropSet set;
  // The Brain template stands for the whole set: once it exists, nothing is created. The layers
  // given on such a later call have no effect, since the templates hold those of the first.
  if (auto* brain = assets.Find<ObjectTemplate>("Brain")) {
    set.brain = brain;
    set.barrel = assets.Find<ObjectTemplate>("Barrel");
    set.bonus = assets.Find<ObjectTemplate>("Bonus");
    set.brainScoreLook = assets.Find<Material>("BrainScore");
    set.brainTimeLook = assets.Find<Material>("BrainTime");
    set.brainHit = assets.Find<ObjectTemplate>("BrainHitBurst");
    set.barrelHit = assets.Find<ObjectTemplate>("BarrelExplosion");
    for (const PowerUpContent& powerUp : PowerUpTable())
      set.bonusItems[size_t(powerUp.id)] = {
          assets.Find<Hacklands::BonusItem>(powerUp.name),
          assets.Find<Hacklands::BonusItemLaunchEvent>(std::string("Launch") + powerUp.name)};
    return set;
  }
  set.brainScoreLook =
      &assets.Create<Material>("BrainScore", platform::render::ShaderKind::Lit, Rgba{1, 0.62f, 0.7f, 1});
  set.brainTimeLook =
      &assets.Create<Material>("BrainTime", platform::render::ShaderKind::Lit, Rgba{0.45f, 0.75f, 1, 1});
  auto& barrelLook = assets.Create<Material>("BarrelPaint", platform::render::ShaderKind::Lit);
  barrelLook.FlatShading = true;
  auto& discLook = assets.Create<Material>("BonusDisc", platform::render::ShaderKind::Lit);
  auto& iconLook = assets.Create<Material>("BonusIcon", platform::render::ShaderKind::Transparent);
  const Mesh* brainMesh = &BrainMesh(assets);
  const Mesh* barrelMesh = &BarrelMesh(assets);
  const Mesh* discMesh = &BonusDiscMesh(assets);

  auto& brainHit = Event(assets, kBrainHitEvent);
  auto& barrelHit = Event(assets, kBarrelHitEvent);
  // Only looked up, not created here, so the stat must be in the registry before the first call or
  // brains get a null one.
  auto* brainStat = assets.Find<Hacklands::SliceStat>("BrainStat");
  const ObjectTemplate* brainSplat = &Burst(assets, "BrainHitBurst", {1, 0.55f, 0.65f, 1}, 30, 3);
  const ObjectTemplate* explosion = &Burst(assets, "BarrelExplosion", {1, 0.55f, 0.1f, 1}, 60, 7);
  set.brainHit = brainSplat;
  set.barrelHit = explosion;
  // A local copy of the pointer lets the callback below capture just that and not the whole set.
  Material* scoreLook = set.brainScoreLook;

  // Copies the layers and pointers, as the layers may come from a default argument that is gone
  // after the call. The event is captured by reference because it is an asset of the registry, not
  // a local.
  set.brain = &assets.Create<ObjectTemplate>("Brain", [=, &brainHit](Scene& scene) -> SceneObject& {
    // The slice sphere of 0.35 encloses the mesh, whose radius reaches 0.33 at most.
    auto& brain = BuildProp<Hacklands::Brain>(scene, "Brain", layers, 0.35f);
    brain._hitEvent = &brainHit;
    brain._brainStat = brainStat;
    brain._hitPrefab = brainSplat;
    brain._renderer = &brain.Object().AddComponent<platform::render::MeshRenderer>(brainMesh, scoreLook);
    return brain.Object();
  });
  set.barrel = &assets.Create<ObjectTemplate>("Barrel", [=, &barrelHit, &barrelLook](Scene& scene) -> SceneObject& {
    auto& barrel = BuildProp<Hacklands::Barrel>(scene, "Barrel", layers, 0.45f);
    barrel._barrelHitEvent = &barrelHit;
    barrel._hitPrefab = explosion;
    barrel._renderer = &barrel.Object().AddComponent<platform::render::MeshRenderer>(barrelMesh, &barrelLook);
    return barrel.Object();
  });
  set.bonus = &assets.Create<ObjectTemplate>("Bonus", [=, &discLook, &iconLook](Scene& scene) -> SceneObject& {
    auto& bonus = BuildProp<Hacklands::BonusSliceable>(scene, "Bonus", layers, 0.5f);
    // Has no sprite yet: one template serves all the bonus items, and the icon depends on which
    // one is thrown.
    bonus._renderer = &bonus.Object().AddComponent<platform::render::SpriteRenderer>();
    bonus._renderer->SetSharedMaterial(&iconLook);
    auto& disc = scene.CreateObject("Disc", &bonus.GetTransform());
    // The disc is 0.06 thick to each side, so at 0.08 its near face lies 0.02 behind the icon and
    // does not cut through it.
    disc.GetTransform().SetLocalPosition({0, 0, 0.08f});
    disc.GetTransform().SetLocalEulerAngles({90, 0, 0});
    disc.AddComponent<platform::render::MeshRenderer>(discMesh, &discLook);
    return bonus.Object();
  });

  auto& launch = Event(assets, kBonusLaunchEvent);
  // Stored by id and not by table position, which is what PropSet::Bonus relies on.
  for (const PowerUpContent& powerUp : PowerUpTable())
    set.bonusItems[size_t(powerUp.id)] = MakeBonus(assets, powerUp, launch);
  return set;
}

}  // namespace content
