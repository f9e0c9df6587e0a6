#pragma once
// The dynamics world with the work arrays of its step grown ahead of need. The
// physics engine grows them to the most bodies, manifolds and joints a step has
// met, so the step that beats the record allocates; a world sizes them from its
// load instead, so that steps of play do not. The step computes exactly what
// the engine's own does: the constraints are sorted and the islands handed to
// the solver in batches as the engine's own island callback hands them.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/SizedSolver.h"

namespace platform::physics {

class SizedDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  SizedDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, SizedSolver* solver,
                     btCollisionConfiguration* config);

  // Room in its own lists, the island manager's and the solver's for a load of
  // `objects` collision objects and `joints` joints; only ever grows.
  void Reserve(int objects, int joints);
  // The contact manifolds such a load may hold at once: what a dispatcher's
  // list of manifolds is given room for.
  static int ManifoldsFor(int objects);

  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  // Gathers islands into batches for the solver, as the engine's does, in
  // arrays of its own that can be reserved.
  struct IslandBatcher : btSimulationIslandManager::IslandCallback {
    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override;
    void Solve();

    btContactSolverInfo* info = nullptr;
    btConstraintSolver* solver = nullptr;
    btDispatcher* dispatcher = nullptr;
    btIDebugDraw* drawer = nullptr;
    btTypedConstraint** sortedConstraints = nullptr;
    int constraintCount = 0;
    btAlignedObjectArray<btCollisionObject*> bodies;
    btAlignedObjectArray<btPersistentManifold*> manifolds;
    btAlignedObjectArray<btTypedConstraint*> constraints;
  };

  // The island manager's own lists are private to it: they are grown by
  // running it once over a scratch island of the reserved size.
  void WarmIslandManager(int objects, int manifolds);

  btCollisionConfiguration& config_;
  SizedSolver& solver_;
  IslandBatcher batcher_;
  int warmedObjects_ = 0;
  int warmedManifolds_ = 0;
};

}  // namespace platform::physics
