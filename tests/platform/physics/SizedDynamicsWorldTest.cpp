#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/SizedDynamicsWorld.h"
#include "platform/physics/SizedSolver.h"
#include "tests/support/BulletAllocations.h"

namespace platform::physics {
namespace {

// Counts what the step's constraint solving allocates, in either kind of world.
template <typename World>
struct SolveCounting : World {
  using World::World;
  void solveConstraints(btContactSolverInfo& info) override {
    const testing_support::BulletAllocations allocations;
    World::solveConstraints(info);
    solving += allocations.Count();
  }
  int solving = 0;
};

// Columns of boxes dropped onto a floor, every column's boxes hung together in
// a chain: apart they are islands of their own, small enough to be batched;
// the columns topple into each other and the islands merge as they pile up.
template <typename World>
struct Pile {
  static constexpr int kColumns = 12;
  static constexpr int kHeight = 6;

  Pile() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config), box(btVector3(0.2f, 0.2f, 0.2f)) {
    world.setGravity(btVector3(0, -9.81f, 0));
    floorShape = std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20));
    floor = std::make_unique<btRigidBody>(0, nullptr, floorShape.get());
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(floor.get());
    btVector3 inertia;
    box.calculateLocalInertia(1, inertia);
    for (int c = 0; c < kColumns; ++c) {
      for (int h = 0; h < kHeight; ++h) {
        // Leaning columns close together, so that they fall onto their neighbours.
        const btVector3 at(float(c % 4) * 0.6f + float(h) * 0.07f, 0.25f + float(h) * 0.45f, float(c / 4) * 0.6f);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(btVector3(0, 1, 0), float(c) * 0.3f), at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        if (h > 0) {
          btRigidBody& below = *bodies[bodies.size() - 2];
          btRigidBody& above = *bodies.back();
          joints.push_back(
              std::make_unique<btPoint2PointConstraint>(below, above, btVector3(0, 0.22f, 0), btVector3(0, -0.23f, 0)));
          world.addConstraint(joints.back().get(), true);
        }
      }
    }
  }
  ~Pile() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(floor.get());
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  SizedSolver solver;
  World world;
  btBoxShape box;
  std::unique_ptr<btCollisionShape> floorShape;
  std::unique_ptr<btRigidBody> floor;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
};

TEST(SizedDynamicsWorldTest, StepsBitForBitAsTheEnginesOwnWorld) {
  Pile<btDiscreteDynamicsWorld> own;
  Pile<SizedDynamicsWorld> sized;
  const int objects = int(sized.bodies.size()) + 1;
  sized.world.Reserve(objects, int(sized.joints.size()));
  for (int step = 1; step <= 480; ++step) {
    own.world.stepSimulation(1.0f / 60, 0);
    sized.world.stepSimulation(1.0f / 60, 0);
    if (step % 40 != 0) continue;
    for (size_t i = 0; i < own.bodies.size(); ++i) {
      const btTransform& a = own.bodies[i]->getWorldTransform();
      const btTransform& b = sized.bodies[i]->getWorldTransform();
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "body " << i << " after " << step << " steps";
    }
  }
}

TEST(SizedDynamicsWorldTest, AReservedWorldSolvesItsIslandsWithoutAllocating) {
  // Bullet's own world grows its island lists and batches as the islands merge.
  // The solver's pools are reserved in both; the world's own lists where the world can be asked to.
  const auto solvingAllocations = [](auto& pile) {
    const int objects = int(pile.bodies.size()) + 1;
    const int joints = int(pile.joints.size());
    pile.solver.Reserve(objects, objects * 8, joints);
    if constexpr (requires { pile.world.Reserve(objects, joints); }) pile.world.Reserve(objects, joints);
    for (int step = 0; step < 480; ++step) pile.world.stepSimulation(1.0f / 60, 0);
    return pile.world.solving;
  };
  Pile<SolveCounting<btDiscreteDynamicsWorld>> own;
  EXPECT_GT(solvingAllocations(own), 0) << "the pile no longer grows Bullet's lists: the test shows nothing";
  Pile<SolveCounting<SizedDynamicsWorld>> sized;
  EXPECT_EQ(solvingAllocations(sized), 0);
}

}  // namespace
}  // namespace platform::physics
