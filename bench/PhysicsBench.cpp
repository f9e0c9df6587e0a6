// One physics frame with 10 and 30 flying ragdolls (11 bodies, 10 joints and
// 11 slice triggers each) over a floor, relaunched every 1.5 s, measured twice
// from one description of the dolls: through the engine layer (PhysicsWorld,
// rigid bodies, colliders, character joints) and directly with Bullet, with
// the same shapes, masses, poses, damping, joints, pair filtering, solver
// settings, sleeping and fixed step. Time per frame (median, p99) and heap
// allocations per frame once warm, the physics engine's own allocations
// included; and the layer's cost as one ratio, from the two worlds taking
// turns, with 10, 30 and 100 ragdolls flying or dropped into a pile that
// comes to rest.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/SizedDynamicsWorld.h"
#include "tests/support/PhysicsFrameTimes.h"
#include "tests/support/PhysicsWorldFixture.h"
#include "tests/support/RagdollBones.h"

namespace {

using platform::core::Quat;
using platform::core::Vec3;

constexpr int kFramesPerLaunch = 90;
constexpr int kWarmFrames = 12 * kFramesPerLaunch;  // pools and lists grown to what flying dolls need
constexpr uint64_t kSeed = 7;
constexpr float kStep = platform::core::Time::kFixedDeltaTime;

// ---------------------------------------------------------------------------
// The dolls, as both worlds build them

// One bone of the doll: a body with a capsule (a sphere for the head), a
// slice trigger 10 % wider around it, and a joint to its parent.
using Bone = testing_support::RagdollBone;
constexpr const auto& kBones = testing_support::kRagdollBones;
constexpr int kBoneCount = testing_support::kRagdollBoneCount;
constexpr float kBoneMass = 2;
constexpr float kAngularDrag = 0.05f;  // per second, the rigid body's default
constexpr float kTriggerWidening = 1.1f;
constexpr int kBodyLayer = 1;
constexpr int kSliceLayer = 2;
// Joint limits in degrees.
constexpr float kLowTwist = -20;
constexpr float kHighTwist = 70;
constexpr float kSwing1 = 40;
constexpr float kSwing2 = 40;
constexpr float kAnchorErp = 0.8f;  // CharacterJoint closes this share of its anchors' gap a step
// The floor: a static box well below the launch height.
const Vec3 kFloorPosition{0, -4, 0};
const Vec3 kFloorSize{60, 1, 60};

// Where doll `index` stands at rest: ten to a row, 2 m apart.
Vec3 DollPosition(int index) { return {float(index % 10) * 2 - 9, 0, float(index / 10) * 2}; }

// Where doll `index` is dropped from into a pile: 25 to a layer, five abreast
// 2 m apart (arms clear of each other) and five deep 0.5 m apart; layers 2 m
// above each other, each shifted by half a doll onto the gaps below, the
// lowest with its feet just over the floor.
Vec3 PilePosition(int index) {
  const int inLayer = index % 25;
  const int layer = index / 25;
  return {float(inLayer % 5 - 2) * 2 + float(layer % 2), -2.4f + float(layer) * 2, float(inLayer / 5 - 2) * 0.5f};
}

// How the dolls are set up and what one turn of the worlds is: thrown up from
// their rows and flown for one launch, or dropped without a throw and left
// for ten seconds to pile up and come to rest. The worlds take a turn in legs
// of frames, leg by leg in turns with each other.
struct Arrangement {
  Vec3 (*position)(int index);
  bool thrown;
  int framesPerTurn;
  int framesPerLeg;
  int Legs() const { return framesPerTurn / framesPerLeg; }
};
constexpr Arrangement kFlying{&DollPosition, true, 90, 90};
constexpr Arrangement kPiled{&PilePosition, false, 600, 100};

// World position of each bone's origin with the doll at rest at `at`.
std::array<Vec3, kBoneCount> RestPositions(const Vec3& at) {
  std::array<Vec3, kBoneCount> positions{};
  for (int i = 0; i < kBoneCount; ++i)
    positions[size_t(i)] = (kBones[i].parent < 0 ? at : positions[size_t(kBones[i].parent)]) + kBones[i].local;
  return positions;
}

// The throw of one doll: the same draws, in the same order, for both worlds.
struct Throw {
  Vec3 velocity;
  Vec3 spin;
};

Throw NextThrow(bool thrown) {
  if (!thrown) return {Vec3(0), Vec3(0)};
  auto& random = platform::core::Random::Shared();
  const Vec3 velocity{random.Range(-2.0f, 2.0f), random.Range(8.0f, 11.0f), 0};
  return {velocity, {0, 0, random.Range(-3.0f, 3.0f)}};
}

// Runs one benchmark: warm up, then time each frame; a frame relaunches the
// dolls every kFramesPerLaunch frames and steps once. Both worlds throw from
// the same seed, so they fly the same paths.
template <typename World>
void RunFrames(benchmark::State& state, World& world) {
  platform::core::Random::Shared().Seed(kSeed);
  int frame = 0;
  auto run = [&] {
    if (frame++ % kFramesPerLaunch == 0) world.Launch(true);
    world.Step();
  };
  for (int i = 0; i < kWarmFrames; ++i) run();

  testing_support::PhysicsFrameTimes times;
  bench::AllocationScope allocations;
  for (auto _ : state) times.Time(run);
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
  times.Report(state);
}

// ---------------------------------------------------------------------------
// Through the engine layer

class EngineDolls {
 public:
  EngineDolls(int count, const Arrangement& arrangement) {
    world_.StaticBox(kFloorPosition, kFloorSize);
    for (int d = 0; d < count; ++d) Build(arrangement.position(d));
  }

  // Back to the rest pose and thrown up again, as a launcher does, or let fall.
  void Launch(bool thrown) {
    for (const Pose& p : rest_) p.t->SetLocalPose(p.position, p.rotation);
    for (size_t d = 0; d < bodies_.size(); d += kBoneCount) {
      const Throw t = NextThrow(thrown);
      for (size_t i = d; i < d + kBoneCount; ++i) {
        bodies_[i]->SetVelocity(t.velocity);
        bodies_[i]->SetAngularVelocity(t.spin);
      }
    }
  }

  void Step() { world_.Step(); }
  int BodyCount() const { return int(bodies_.size()); }
  int AwakeBodies() const {
    return int(std::count_if(bodies_.begin(), bodies_.end(), [](const auto* b) { return !b->IsSleeping(); }));
  }
  // Where body `i`'s transform is.
  Vec3 Position(int i) const { return bodies_[size_t(i)]->Position(); }

 private:
  struct Pose {
    platform::scene::Transform* t;
    Vec3 position;
    Quat rotation;
  };

  void Build(const Vec3& at) {
    using namespace platform::physics;
    const size_t first = bodies_.size();
    for (const Bone& bone : kBones) {
      RigidBody* parentBody = bone.parent < 0 ? nullptr : bodies_[first + size_t(bone.parent)];
      auto& o = world_.Create(bone.name, parentBody ? &parentBody->GetTransform() : nullptr);
      o.SetLayer(kBodyLayer);
      if (parentBody) {
        o.GetTransform().SetLocalPosition(bone.local);
      } else {
        o.GetTransform().SetPosition(at + bone.local);
      }
      auto& body = o.AddComponent<RigidBody>(RigidBodySettings{.mass = kBoneMass, .angularDrag = kAngularDrag});
      auto& trigger = world_.Create(std::string(bone.name) + "Slice", &o.GetTransform());
      trigger.SetLayer(kSliceLayer);
      const float wide = bone.radius * kTriggerWidening;
      if (bone.IsSphere()) {
        o.AddComponent<SphereCollider>(SphereColliderSettings{.radius = bone.radius});
        trigger.AddComponent<SphereCollider>(SphereColliderSettings{.radius = wide, .isTrigger = true});
      } else {
        const Vec3 c = bone.Center();
        const int axis = bone.Axis();
        o.AddComponent<CapsuleCollider>(
            CapsuleColliderSettings{.center = c, .radius = bone.radius, .height = bone.length, .direction = axis});
        trigger.AddComponent<CapsuleCollider>(CapsuleColliderSettings{
            .center = c, .radius = wide, .height = bone.length, .direction = axis, .isTrigger = true});
      }
      if (parentBody) {
        CharacterJointSettings joint;
        joint.connectedBody = parentBody;
        joint.axis = bone.TwistAxis();
        joint.swingAxis = bone.SwingAxis();
        joint.lowTwistLimit.limit = kLowTwist;
        joint.highTwistLimit.limit = kHighTwist;
        joint.swing1Limit.limit = kSwing1;
        joint.swing2Limit.limit = kSwing2;
        o.AddComponent<CharacterJoint>(joint);
      }
      bodies_.push_back(&body);
      auto& t = o.GetTransform();
      rest_.push_back({&t, t.LocalPosition(), t.LocalRotation()});
    }
  }

  testing_support::PhysicsWorldFixture world_;
  std::vector<platform::physics::RigidBody*> bodies_;
  std::vector<Pose> rest_;
};

// ---------------------------------------------------------------------------
// Directly with Bullet, set up as PhysicsWorld sets up its world

class RawBulletDolls : public btOverlapFilterCallback {
 public:
  RawBulletDolls(int count, const Arrangement& arrangement)
      : config_(PoolsFor(count)), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.getPairCache()->setOverlapFilterCallback(this);
    // Bullet's work arrays sized from the load, as PhysicsWorld sizes its own.
    const int objects = count * kBoneCount * 2 + 1;
    world_.Reserve(objects, count * kBoneCount);
    dispatcher_.Reserve(platform::physics::SizedDynamicsWorld::ManifoldsFor(objects));
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.getSolverInfo().m_numIterations = 10;
    owners_.reserve(size_t(count * kBoneCount * 2 + 1));  // collision objects point into it
    limbs_.reserve(size_t(count * kBoneCount));

    // The floor, then the triggers, then the bodies: the order PhysicsWorld ends up with
    // once its first step has built the bodies' shapes.
    const Vec3 half = kFloorSize * 0.5f;
    floorShape_ = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    floor_.setCollisionShape(floorShape_.get());
    floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(kFloorPosition)));
    floor_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    Own(floor_, {.body = -1, .layer = 0});
    world_.addCollisionObject(&floor_, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);

    for (int d = 0; d < count; ++d) {
      const auto rest = RestPositions(arrangement.position(d));
      for (int i = 0; i < kBoneCount; ++i) BuildBone(kBones[i], rest[size_t(i)], d * kBoneCount + i);
    }
    for (Limb& limb : limbs_) {
      limb.trigger->setWorldTransform(limb.body->getWorldTransform());
      world_.addCollisionObject(limb.trigger.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    for (Limb& limb : limbs_)
      world_.addRigidBody(limb.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    for (int d = 0; d < count; ++d)
      for (int i = 0; i < kBoneCount; ++i)
        if (kBones[i].parent >= 0) Join(d * kBoneCount + i, d * kBoneCount + kBones[i].parent);
  }

  ~RawBulletDolls() override {
    for (auto& joint : joints_) world_.removeConstraint(joint.get());
    for (Limb& limb : limbs_) {
      world_.removeRigidBody(limb.body.get());
      world_.removeCollisionObject(limb.trigger.get());
    }
    world_.removeCollisionObject(&floor_);
    world_.getPairCache()->setOverlapFilterCallback(nullptr);
  }

  void Launch(bool thrown) {
    for (size_t d = 0; d < limbs_.size(); d += kBoneCount) {
      const Throw t = NextThrow(thrown);
      for (size_t i = d; i < d + kBoneCount; ++i) {
        btRigidBody& body = *limbs_[i].body;
        body.setWorldTransform(limbs_[i].rest);
        body.setInterpolationWorldTransform(limbs_[i].rest);
        body.setLinearVelocity(Bt(t.velocity));
        body.setAngularVelocity(Bt(t.spin));
        body.activate(true);
        limbs_[i].trigger->setWorldTransform(limbs_[i].rest);
      }
    }
  }

  // One fixed step; the triggers follow their moving bodies.
  void Step() {
    world_.stepSimulation(kStep, 0, kStep);
    for (Limb& limb : limbs_)
      if (limb.body->isActive()) limb.trigger->setWorldTransform(limb.body->getWorldTransform());
  }

  int BodyCount() const { return int(limbs_.size()); }
  int AwakeBodies() const {
    return int(std::count_if(limbs_.begin(), limbs_.end(), [](const Limb& l) { return l.body->isActive(); }));
  }
  // Where body `i`'s bone origin is.
  Vec3 Position(int i) const {
    const Limb& limb = limbs_[size_t(i)];
    const btVector3 p = limb.body->getWorldTransform() * -Bt(limb.center);
    return {float(p.x()), float(p.y()), float(p.z())};
  }

  // PhysicsWorld's rules: never two objects of one body, never two static
  // objects, and the layer matrix (every layer meets every other, as by
  // default). Its third rule, contacts only where a dynamic body or a trigger
  // takes part, is the second here: every body is dynamic.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Owner& a = OwnerOf(p0);
    const Owner& b = OwnerOf(p1);
    if (a.body == b.body) return false;
    if (a.body < 0 && b.body < 0) return false;
    return (layerMatrix_[size_t(a.layer)] & (1u << b.layer)) != 0;
  }

 private:
  // What a collision object belongs to: a bone's body (its own or its
  // trigger), or none for the floor.
  struct Owner {
    int body;
    int layer;
  };
  struct Limb {
    std::unique_ptr<btCollisionShape> shape, triggerShape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionObject> trigger;
    btTransform rest;
    Vec3 center;  // of the shape, from the bone's origin
  };

  static btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

  // Pools for the pairs this many dolls make at their busiest (the engine's
  // own would overflow with 100 dolls and fall back to the heap per pair).
  static btDefaultCollisionConstructionInfo PoolsFor(int count) {
    btDefaultCollisionConstructionInfo info;
    const int pairs = std::max(4096, platform::physics::SizedDynamicsWorld::ManifoldsFor(count * kBoneCount * 2));
    info.m_defaultMaxPersistentManifoldPoolSize = pairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = pairs;
    return info;
  }
  // Bullet's own dispatcher, its list of manifolds given room up front.
  struct SizedDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    void Reserve(int manifolds) { m_manifoldsPtr.reserve(manifolds); }
  };
  static const Owner& OwnerOf(const btBroadphaseProxy* p) {
    return *static_cast<const Owner*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
  }

  void Own(btCollisionObject& o, const Owner& owner) {
    owners_.push_back(owner);
    o.setUserPointer(&owners_.back());
  }

  static std::unique_ptr<btCollisionShape> Shape(const Bone& bone, float radius) {
    if (bone.IsSphere()) return std::make_unique<btSphereShape>(radius);
    const float cylinder = std::max(bone.length - 2 * radius, 0.0f);
    if (bone.Axis() == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (bone.Axis() == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
  }

  void BuildBone(const Bone& bone, const Vec3& origin, int index) {
    Limb& limb = limbs_.emplace_back();
    limb.center = bone.Center();
    limb.rest = btTransform(btQuaternion::getIdentity(), Bt(origin + limb.center));
    limb.shape = Shape(bone, bone.radius);
    limb.triggerShape = Shape(bone, bone.radius * kTriggerWidening);

    btVector3 inertia;
    limb.shape->calculateLocalInertia(kBoneMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kBoneMass, nullptr, limb.shape.get(), inertia);
    info.m_startWorldTransform = limb.rest;  // sleeping thresholds: the engine's own
    // Bullet damps by (1 - d)^dt per step; PhysicsWorld divides by 1 + dt * drag: the same per step.
    info.m_angularDamping = 1 - std::pow(1 + kStep * kAngularDrag, -1 / kStep);
    limb.body = std::make_unique<btRigidBody>(info);
    Own(*limb.body, {.body = index, .layer = kBodyLayer});

    limb.trigger = std::make_unique<btCollisionObject>();
    limb.trigger->setCollisionShape(limb.triggerShape.get());
    limb.trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    limb.trigger->forceActivationState(DISABLE_DEACTIVATION);
    Own(*limb.trigger, {.body = index, .layer = kSliceLayer});
  }

  // A cone-twist joint framed as CharacterJoint frames it: X along the twist
  // axis, Z along the swing axis, anchored at the child bone's origin, the
  // asymmetric twist range centred by turning the child's frame.
  void Join(int child, int parent) {
    const Bone& bone = kBones[child % kBoneCount];
    const Vec3 x = bone.TwistAxis();
    const Vec3 z = bone.SwingAxis();
    const Vec3 y = platform::core::Cross(z, x);
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    const float degrees = platform::core::kDegToRad;
    const btMatrix3x3 centring(btQuaternion(btVector3(1, 0, 0), -(kLowTwist + kHighTwist) * 0.5f * degrees));
    Limb& a = limbs_[size_t(child)];
    Limb& b = limbs_[size_t(parent)];
    const btVector3 anchor = a.rest.getOrigin() - Bt(a.center);
    const btTransform frameA(basis * centring, -Bt(a.center));
    const btTransform frameB(basis, anchor - b.rest.getOrigin());
    auto joint = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, frameA, frameB);
    joint->setLimit(kSwing1 * degrees, kSwing2 * degrees, (kHighTwist - kLowTwist) * 0.5f * degrees, 1.0f, 0.3f, 1.0f);
    for (int axis = 0; axis < 3; ++axis) joint->setParam(BT_CONSTRAINT_ERP, kAnchorErp, axis);
    world_.addConstraint(joint.get(), true);
    joints_.push_back(std::move(joint));
  }

  btDefaultCollisionConfiguration config_;
  SizedDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  platform::physics::SizedSolver solver_;        // Bullet's solver with its work arrays reserved
  platform::physics::SizedDynamicsWorld world_;  // and the world's
  std::unique_ptr<btCollisionShape> floorShape_;
  btCollisionObject floor_;
  std::vector<Owner> owners_;
  std::vector<Limb> limbs_;
  std::vector<std::unique_ptr<btConeTwistConstraint>> joints_;
  std::array<uint32_t, 32> layerMatrix_ = [] {
    std::array<uint32_t, 32> all{};
    all.fill(~0u);
    return all;
  }();
};

// ---------------------------------------------------------------------------

// Whether the two worlds still fly ten dolls the same way after one throw
// from one seed: rounding parts them by a few millimetres at most, a set-up
// that no longer matches PhysicsWorld's (damping, solver iterations, joint
// frames) by centimetres. More dolls bump into each other and spread rounding
// too widely to tell.
bool WorldsAgree() {
  constexpr int kDolls = 10;
  constexpr float kMostDrift = 0.005f;  // m
  EngineDolls engine(kDolls, kFlying);
  RawBulletDolls raw(kDolls, kFlying);
  platform::core::Random::Shared().Seed(kSeed);
  engine.Launch(true);
  platform::core::Random::Shared().Seed(kSeed);
  raw.Launch(true);
  for (int f = 0; f < kFramesPerLaunch; ++f) {
    engine.Step();
    raw.Step();
  }
  for (int i = 0; i < engine.BodyCount(); ++i)
    if (platform::core::Length(engine.Position(i) - raw.Position(i)) > kMostDrift) return false;
  return true;
}

void BM_PhysicsFrameWithRagdolls(benchmark::State& state) {
  EngineDolls dolls(int(state.range(0)), kFlying);
  RunFrames(state, dolls);
}
BENCHMARK(BM_PhysicsFrameWithRagdolls)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond)->Iterations(2700);

// False, with the benchmark skipped, when the raw world no longer matches the engine layer's.
bool RawWorldMatches(benchmark::State& state) {
  static const bool agree = WorldsAgree();
  if (!agree) state.SkipWithError("the raw world no longer moves like the engine layer's: compare their set-up");
  return agree;
}

void BM_RawBulletFrameWithRagdolls(benchmark::State& state) {
  if (!RawWorldMatches(state)) return;
  RawBulletDolls dolls(int(state.range(0)), kFlying);
  RunFrames(state, dolls);
}
BENCHMARK(BM_RawBulletFrameWithRagdolls)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond)->Iterations(2700);

// The layer's cost over raw Bullet as one figure that holds on a shared
// machine: the two worlds take turns over the same throws (one launch flying,
// ten seconds of piling up in legs of 100 frames), each going first in every
// other pair of legs, and the figure is the median of the pairs' time ratios,
// so that a change of load on the machine meets both worlds of a pair alike.
// Each leg starts with the other world's data in the caches, so the frame
// times of the benchmarks above are the ones to quote. Also reported: heap
// allocations per frame of each world once warm, and the bodies awake at the
// end of the last turn.
template <typename World>
double LegSeconds(World& world, const Arrangement& arrangement, int leg, uint64_t seed) {
  using Clock = std::chrono::steady_clock;
  if (leg == 0) platform::core::Random::Shared().Seed(seed);
  const auto start = Clock::now();
  if (leg == 0) world.Launch(arrangement.thrown);
  for (int f = 0; f < arrangement.framesPerLeg; ++f) world.Step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename World>
void Turn(World& world, const Arrangement& arrangement, uint64_t seed) {
  for (int leg = 0; leg < arrangement.Legs(); ++leg) LegSeconds(world, arrangement, leg, seed);
}

// A measured leg, its allocations added to `allocations`.
template <typename World>
double MeasuredLegSeconds(World& world, const Arrangement& arrangement, int leg, uint64_t seed, uint64_t& allocations) {
  const bench::AllocationScope scope;
  const double seconds = LegSeconds(world, arrangement, leg, seed);
  allocations += scope.Count();
  return seconds;
}

// Arguments: dolls, and 0 flying or 1 piled.
void BM_EngineOverRawBullet(benchmark::State& state) {
  if (!RawWorldMatches(state)) return;
  const int dolls = int(state.range(0));
  const Arrangement& arrangement = state.range(1) == 1 ? kPiled : kFlying;
  const int warmTurns = state.range(1) == 1 ? 2 : 12;
  EngineDolls engine(dolls, arrangement);
  RawBulletDolls raw(dolls, arrangement);
  uint64_t seed = kSeed;
  uint64_t engineAllocations = 0, rawAllocations = 0;
  for (int i = 0; i < warmTurns; ++i, ++seed) {
    Turn(engine, arrangement, seed);
    Turn(raw, arrangement, seed);
  }
  std::vector<double> ratios;
  ratios.reserve(size_t(state.max_iterations) * size_t(arrangement.Legs()));
  for (auto _ : state) {
    for (int leg = 0; leg < arrangement.Legs(); ++leg) {
      const bool engineFirst = ratios.size() % 2 == 0;
      const double first = engineFirst ? MeasuredLegSeconds(engine, arrangement, leg, seed, engineAllocations)
                                       : MeasuredLegSeconds(raw, arrangement, leg, seed, rawAllocations);
      const double second = engineFirst ? MeasuredLegSeconds(raw, arrangement, leg, seed, rawAllocations)
                                        : MeasuredLegSeconds(engine, arrangement, leg, seed, engineAllocations);
      ratios.push_back(engineFirst ? first / second : second / first);
    }
    ++seed;
  }
  std::sort(ratios.begin(), ratios.end());
  const double frames = double(ratios.size()) * arrangement.framesPerLeg;
  state.counters["ratio"] = ratios[ratios.size() / 2];
  state.counters["engine_allocs_per_frame"] = double(engineAllocations) / frames;
  state.counters["raw_allocs_per_frame"] = double(rawAllocations) / frames;
  state.counters["engine_awake"] = engine.AwakeBodies();
  state.counters["raw_awake"] = raw.AwakeBodies();
}
BENCHMARK(BM_EngineOverRawBullet)
    ->ArgNames({"dolls", "piled"})
    ->ArgsProduct({{10, 30, 100}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
// A pile of 100 takes about half a minute a turn: fewer turns.
BENCHMARK(BM_EngineOverRawBullet)
    ->ArgNames({"dolls", "piled"})
    ->ArgsProduct({{10, 30}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_EngineOverRawBullet)
    ->ArgNames({"dolls", "piled"})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
