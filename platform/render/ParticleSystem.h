#pragma once
// CPU-simulated particles drawn as camera-facing, alpha-blended quads. All
// particle storage is allocated when the system is made (MaxParticles), so
// playing, emitting and simulating never allocate. The system advances with
// the scaled frame time in its OnUpdate; it emits at EmissionRate per second
// and in Bursts while playing for Duration seconds (or for ever when
// looping). Stop() ends emission; live particles run out their lifetime.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform::render {

// A value drawn uniformly from [min, max] for each new particle.
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor): a constant reads naturally
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// `count` particles at once, `time` seconds after each start of the cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
};

enum class EmitShape : uint8_t {
  Cone,    // from the apex along the object's +Z, spread within Angle degrees of it
  Sphere,  // from inside a sphere of Radius, outwards
};

struct ParticleSettings {
  float Duration = 1;    // seconds of one emission cycle
  bool Looping = false;  // restart the cycle at its end
  bool PlayOnEnable = false;
  MinMax StartLifetime{1};
  MinMax StartSpeed{5};
  MinMax StartSize{0.1f};
  core::Rgba StartColor{1, 1, 1, 1};
  float EmissionRate = 10;  // particles per second while playing
  std::vector<ParticleBurst> Bursts;
  float GravityModifier = 0;  // times the world gravity (-9.81 along Y)
  float Drag = 0;             // fraction of speed lost per second
  EmitShape Shape = EmitShape::Cone;
  float Angle = 25;        // cone half-angle, degrees
  float Radius = 0.1f;     // sphere radius, and the cone's base radius
  bool WorldSpace = true;  // particles stay where they were emitted when the object moves
  int MaxParticles = 200;
  // Size and alpha at the end of a particle's life, as factors of its start values.
  float EndSizeFactor = 1;
  float EndAlphaFactor = 1;
};

struct Particle {
  core::Vec3 position{0};  // world space, or local to the object when not WorldSpace
  core::Vec3 velocity{0};
  core::Rgba color{};
  float size = 0;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Renderer {
 public:
  explicit ParticleSystem(ParticleSettings settings = {});

  const ParticleSettings& Settings() const { return settings_; }
  // Changing MaxParticles later keeps the storage made at creation.
  ParticleSettings& MutableSettings() { return settings_; }

  const core::Rgba& StartColor() const { return settings_.StartColor; }
  void SetStartColor(const core::Rgba& color) { settings_.StartColor = color; }

  // Starts (or restarts) an emission cycle; `withChildren` plays every system below this object too.
  void Play(bool withChildren = true);
  // Stops emitting; live particles run out. `withChildren` as for Play.
  void Stop(bool withChildren = true);
  // Removes every live particle.
  void Clear();
  // Emits `count` particles now, emission state aside.
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || count_ > 0; }

  int ParticleCount() const { return count_; }
  const Particle& GetParticle(int i) const { return particles_[size_t(i)]; }
  // Advances by `dt` seconds (OnUpdate calls it with the scaled frame time).
  void Simulate(float dt);

  void OnEnable() override;
  void OnUpdate() override;

 private:
  void EmitOne();
  int Capacity() const { return int(particles_.size()); }

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  int count_ = 0;
  bool playing_ = false;
  float cycleTime_ = 0;
  float cyclePrev_ = -1;  // cycle time already served by bursts
  float emitCarry_ = 0;   // fractional particles owed by the rate
};

}  // namespace platform::render
