/*
 * Runs particle systems in a headless world and checks their emission, lifetime, motion and reach
 * over child systems. Each test attaches a system to an object, starts it with Play and advances
 * the world in steps of a sixtieth of a second. The expected counts and positions are worked out
 * from the number of steps, so a different step length would break them.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/HeadlessWorld.h"

namespace platform::render {
namespace {

using testing_support::HeadlessWorld;

// With no steady rate, all particles come from the single burst at time 0, which makes their
// number exact.
ParticleSettings Burst(int count, float lifetime) {
  ParticleSettings s;
  s.EmissionRate = 0;
  s.Bursts = {{0, count}};
  s.StartLifetime = lifetime;
  return s;
}

TEST(ParticleSystemTest, BurstEmitsOnceAndParticlesExpireAfterTheirLifetime) {
  HeadlessWorld world;
  auto& ps = world.Create("blood").AddComponent<ParticleSystem>(Burst(12, 0.5f));
  EXPECT_FALSE(ps.IsPlaying());
  ps.Play();
  world.Step();
  EXPECT_EQ(ps.ParticleCount(), 12);
  world.Step(20);  // the one-second cycle is not over; the burst does not repeat
  EXPECT_EQ(ps.ParticleCount(), 12);
  // 36 steps make 0.6 s; the 30 after that bring the total to 1.1 s, past the end of the cycle.
  world.Step(15);  // past 0.5 s
  EXPECT_EQ(ps.ParticleCount(), 0);
  world.Step(30);
  EXPECT_FALSE(ps.IsPlaying());  // not looping: the cycle ended
}

TEST(ParticleSystemTest, RateEmitsPerSecondUpToMaxParticlesAndStopLetsLiveOnesRunOut) {
  HeadlessWorld world;
  ParticleSettings s;
  s.EmissionRate = 60;
  s.StartLifetime = 10;
  s.Looping = true;
  s.MaxParticles = 45;
  auto& ps = world.Create("spray").AddComponent<ParticleSystem>(s);
  ps.Play();
  world.Step(30);
  EXPECT_NEAR(ps.ParticleCount(), 30, 1);
  // 90 steps at 60 per second would emit 90, but the limit holds the count at 45. The lifetime of
  // 10 s keeps any from expiring meanwhile.
  world.Step(60);
  EXPECT_EQ(ps.ParticleCount(), 45);
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  world.Step(5);
  EXPECT_EQ(ps.ParticleCount(), 45);
  EXPECT_TRUE(ps.IsAlive());
  ps.Clear();
  EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystemTest, ParticlesFlyAlongTheConeAndFallWithGravity) {
  HeadlessWorld world;
  ParticleSettings s = Burst(20, 5);
  // No spread and no radius: every particle starts at the emitter and flies along its axis, so
  // particle 0 can be predicted.
  s.Angle = 0;
  s.Radius = 0;
  s.StartSpeed = 2;
  s.GravityModifier = 1;
  auto& obj = world.Create("jet");
  obj.GetTransform().SetPosition({1, 0, 0});
  obj.GetTransform().SetEulerAngles({0, 90, 0});  // +Z turned to +X
  auto& ps = obj.AddComponent<ParticleSystem>(s);
  ps.Play();
  // The first step emits; the next 59 move the particles, hence 59 / 60 of a second at speed 2 in
  // the expected x.
  world.Step();
  world.Step(59);
  const Particle& p = ps.GetParticle(0);
  EXPECT_NEAR(p.position.x, 1 + 2 * (59.0f / 60), 0.05f);
  EXPECT_LT(p.position.y, -4);  // about half of g after a second
  // World space: moving the emitter leaves emitted particles where they are.
  const core::Vec3 before = p.position;
  obj.GetTransform().SetPosition({50, 0, 0});
  // No time passes, so a changed position could only come from moving the emitter.
  ps.Simulate(0);
  EXPECT_EQ(ps.GetParticle(0).position, before);
}

TEST(ParticleSystemTest, PlayWithChildrenReachesSystemsBelowUnlessAskedNotTo) {
  HeadlessWorld world;
  auto& parent = world.Create("parent");
  auto& a = parent.AddComponent<ParticleSystem>(Burst(1, 1));
  auto& b = world.Create("child", &parent.GetTransform()).AddComponent<ParticleSystem>(Burst(1, 1));
  a.Play(false);
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_FALSE(b.IsPlaying());
  // The parent is playing already, yet the call must still reach the child.
  a.Play();
  EXPECT_TRUE(b.IsPlaying());
  a.Stop(false);
  EXPECT_TRUE(b.IsPlaying());
  a.Stop();
  EXPECT_FALSE(b.IsPlaying());
}

}  // namespace
}  // namespace platform::render
