/*
 * Builds the object templates for the red and green blood bursts and the timer that retires each
 * spawned burst. A template is registered once by name and holds a function that assembles a
 * particle system and a timer in a given scene. Enabling the object starts both, and the timer
 * later parks it.
 */
#include "content/ZombieBloodBurst.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

namespace content {

namespace {

using platform::render::ParticleSettings;

// The longest StartLifetime below is 0.9 s, so raising that beyond this value would cut particles
// off.
constexpr float kBurstLifeTime = 1.2f;  // longer than any particle lives

ParticleSettings BurstSettings(platform::core::Rgba color) {
  ParticleSettings s;
  s.Duration = 0.3f;
  s.PlayOnEnable = true;
  // With no steady emission, the particles come from the burst entry alone; its 36 stays under
  // MaxParticles.
  s.EmissionRate = 0;
  s.Bursts = {{0, 36}};
  s.StartLifetime = {0.4f, 0.9f};
  s.StartSpeed = {1.5f, 4.0f};
  s.StartSize = {0.03f, 0.08f};
  s.StartColor = color;
  s.GravityModifier = 1;
  s.Drag = 0.5f;
  s.Shape = platform::render::EmitShape::Sphere;
  s.Radius = 0.05f;
  s.MaxParticles = 48;
  s.EndSizeFactor = 0.4f;
  s.EndAlphaFactor = 0.2f;
  return s;
}

const platform::scene::ObjectTemplate& MakeBurst(platform::scene::AssetRegistry& assets, const char* name,
                                                 platform::core::Rgba color) {
  if (auto* existing = assets.Find<platform::scene::ObjectTemplate>(name)) return *existing;
  return assets.Create<platform::scene::ObjectTemplate>(
      name, [name = std::string(name), color](platform::scene::Scene& scene) -> platform::scene::SceneObject& {
        auto& object = scene.CreateObject(name);
        object.AddComponent<platform::render::ParticleSystem>(BurstSettings(color));
        object.AddComponent<BloodBurstTimer>(kBurstLifeTime);
        return object;
      });
}

}  // namespace

// The deadline is set anew at every enable, so a reused burst gets its full time again.
void BloodBurstTimer::OnEnable() { _until = GetEngine().Time().GameTime() + _lifeTime; }

void BloodBurstTimer::OnUpdate() {
  if (GetEngine().Time().GameTime() >= _until) GetScene().Park(Object());
}

ZombieBloodBursts ZombieBloodBurstTemplates(platform::scene::AssetRegistry& assets) {
  return {&MakeBurst(assets, "ZombieBloodBurst", {0.6f, 0.02f, 0.02f, 1}),
          &MakeBurst(assets, "ZombieBloodBurstGreen", {0.3f, 0.65f, 0.05f, 1})};
}

}  // namespace content
