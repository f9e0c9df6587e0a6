/*
 * Emits particles from a cone or sphere and steps them with gravity and drag in a fixed pool whose
 * first count_ entries are the live ones. Simulate first ages and moves those, then, while
 * playing, emits bursts and rate-owed particles through Emit, so new ones first move in the next
 * step. Play resets the cycle clock; when the pool is full, further emission is dropped.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform::render {

namespace {
constexpr float kGravity = -9.81f;

float Draw(const MinMax& range) {
  core::Random& random = core::Random::Shared();
  return range.max > range.min ? random.Range(range.min, range.max) : range.min;
}

// Applies `f` to every particle system on `t`'s object and below, without allocating.
template <typename F>
void ForEachBelow(const scene::Transform& t, F&& f) {
  for (const auto& c : t.Object().Components())
    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && !ps->IsDestroyed()) f(*ps);
  for (const scene::Transform* child : t.Children()) ForEachBelow(*child, f);
}
}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings)
    : Renderer(RendererKind::Particles), settings_(std::move(settings)) {
  particles_.resize(size_t(std::max(settings_.MaxParticles, 0)));
}

void ParticleSystem::Play(bool withChildren) {
  auto start = [](ParticleSystem& ps) {
    ps.playing_ = true;
    ps.cycleTime_ = 0;
    // Below zero, so that a burst at time 0 passes the strict test against cyclePrev_ in the first
    // step.
    ps.cyclePrev_ = -1;
    ps.emitCarry_ = 0;
  };
  if (withChildren)
    ForEachBelow(GetTransform(), start);
  else
    start(*this);
}

void ParticleSystem::Stop(bool withChildren) {
  auto stop = [](ParticleSystem& ps) { ps.playing_ = false; };
  if (withChildren)
    ForEachBelow(GetTransform(), stop);
  else
    stop(*this);
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && count_ < Capacity(); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  core::Random& random = core::Random::Shared();
  core::Vec3 position(0), direction(0, 0, 1);
  if (settings_.Shape == EmitShape::Cone) {
    const float azimuth = random.Range(0.0f, 2.0f * core::kPi);
    const float polar = random.Range(0.0f, settings_.Angle) * core::kDegToRad;
    direction = {std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)};
    // Uniform over the base disc: the square root spreads points evenly in area.
    const float r = settings_.Radius * std::sqrt(random.Value());
    position = {r * std::cos(azimuth), r * std::sin(azimuth), 0};
  } else {
    const float z = random.Range(-1.0f, 1.0f);
    const float azimuth = random.Range(0.0f, 2.0f * core::kPi);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {ring * std::cos(azimuth), ring * std::sin(azimuth), z};
    // Volume grows with the cube of the distance, so the cube root fills the sphere evenly instead
    // of crowding its centre.
    position = direction * (settings_.Radius * std::cbrt(random.Value()));
  }
  if (settings_.WorldSpace) {
    const scene::Transform& t = GetTransform();
    position = t.TransformPoint(position);
    direction = t.TransformDirection(direction);
  }
  Particle& p = particles_[size_t(count_++)];
  p.position = position;
  p.velocity = direction * Draw(settings_.StartSpeed);
  p.color = settings_.StartColor;
  p.size = Draw(settings_.StartSize);
  p.age = 0;
  // Kept above zero because the renderer divides age by lifetime.
  p.lifetime = std::max(Draw(settings_.StartLifetime), 1e-4f);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move the live particles; the dead are replaced by the last one.
  const core::Vec3 gravity(0, kGravity * settings_.GravityModifier, 0);
  // Clamped so that a long step stops a particle rather than reversing it: Drag 2 with dt 1 would
  // give -1.
  const float keep = std::max(0.0f, 1.0f - settings_.Drag * dt);
  for (int i = 0; i < count_;) {
    Particle& p = particles_[size_t(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, so the particle moved into this slot is stepped too; the order of
      // live particles is not kept.
      p = particles_[size_t(--count_)];
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;

  const float duration = settings_.Duration;
  float now = cycleTime_ + dt;
  // Within a cycle the window excludes cyclePrev_ and includes now, so a burst on a step boundary
  // fires once.
  for (const ParticleBurst& b : settings_.Bursts)
    if (b.time > cyclePrev_ && b.time <= now) Emit(b.count);
  emitCarry_ += settings_.EmissionRate * dt;
  // At 10 per second and dt 0.25, 2.5 are owed: 2 go out now and 0.5 waits for the next step.
  const int owed = int(emitCarry_);
  emitCarry_ -= float(owed);
  Emit(owed);
  if (duration > 0 && now >= duration) {
    if (!settings_.Looping) {
      playing_ = false;
      return;
    }
    // With Duration 1, a time of 1.25 wraps to 0.25, and bursts in that first quarter of the new
    // cycle fire now.
    now = std::fmod(now, duration);
    for (const ParticleBurst& b : settings_.Bursts)
      if (b.time <= now) Emit(b.count);
  }
  cyclePrev_ = now;
  cycleTime_ = now;
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (settings_.PlayOnEnable) Play(false);
}

void ParticleSystem::OnUpdate() { Simulate(GetEngine().Time().DeltaTime()); }

}  // namespace platform::render
