#include "platform/physics/SizedDynamicsWorld.h"

#include <algorithm>
#include <vector>

namespace platform::physics {

namespace {

// A body in a pile touches a handful of others with up to four points each,
// and its objects overlap a few dozen others' bounds.
constexpr int kContactsPerObject = 8;
constexpr int kPairsPerObject = 32;

// The island a joint belongs to: its first body's, unless that one is static.
int IslandOf(const btTypedConstraint* c) {
  const int a = c->getRigidBodyA().getIslandTag();
  return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

struct ByIsland {
  bool operator()(const btTypedConstraint* lhs, const btTypedConstraint* rhs) const {
    return IslandOf(lhs) < IslandOf(rhs);
  }
};

// A dispatcher whose list of manifolds can be filled by hand.
struct ScratchDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  void Repeat(btPersistentManifold* m, int count) { m_manifoldsPtr.resize(count, m); }
  void Forget() { m_manifoldsPtr.clear(); }
};

struct IgnoreIslands : btSimulationIslandManager::IslandCallback {
  void processIsland(btCollisionObject**, int, btPersistentManifold**, int, int) override {}
};

}  // namespace

SizedDynamicsWorld::SizedDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, SizedSolver* solver,
                                       btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), config_(*config), solver_(*solver) {}

int SizedDynamicsWorld::ManifoldsFor(int objects) { return objects * kPairsPerObject; }

void SizedDynamicsWorld::Reserve(int objects, int joints) {
  const int manifolds = ManifoldsFor(objects);
  solver_.Reserve(objects, objects * kContactsPerObject, joints);
  m_collisionObjects.reserve(objects);
  m_nonStaticRigidBodies.reserve(objects);
  m_constraints.reserve(joints);
  m_sortedConstraints.reserve(joints);
  batcher_.bodies.reserve(objects);
  batcher_.manifolds.reserve(manifolds);
  batcher_.constraints.reserve(joints);
  m_islandManager->getUnionFind().allocate(objects);
  if (objects > warmedObjects_ || manifolds > warmedManifolds_) WarmIslandManager(objects, manifolds);
}

void SizedDynamicsWorld::WarmIslandManager(int objects, int manifolds) {
  // One island of `objects` awake bodies, every one of `manifolds` manifolds
  // joining two of them: the manager lists them all, and keeps the room.
  btSphereShape shape(1);
  std::vector<btCollisionObject> scratch(size_t(std::max(objects, 2)));
  btDbvtBroadphase broadphase;
  ScratchDispatcher dispatcher(&config_);
  btCollisionWorld world(&dispatcher, &broadphase, &config_);
  for (btCollisionObject& o : scratch) {
    o.setCollisionShape(&shape);
    o.setCollisionFlags(0);
    world.getCollisionObjectArray().push_back(&o);
  }
  btPersistentManifold joining(&scratch[0], &scratch[1], 0, 0, 0);
  dispatcher.Repeat(&joining, manifolds);
  btSimulationIslandManager& manager = *m_islandManager;
  manager.updateActivationState(&world, &dispatcher);
  for (int i = 1; i < int(scratch.size()); ++i) manager.getUnionFind().unite(0, i);
  manager.storeIslandActivationState(&world);
  IgnoreIslands ignore;
  manager.buildAndProcessIslands(&dispatcher, &world, &ignore);
  dispatcher.Forget();
  world.getCollisionObjectArray().clear();
  warmedObjects_ = objects;
  warmedManifolds_ = manifolds;
}

void SizedDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  m_sortedConstraints.resize(m_constraints.size());
  for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
  m_sortedConstraints.quickSort(ByIsland());
  batcher_.info = &solverInfo;
  batcher_.solver = m_constraintSolver;
  batcher_.dispatcher = getDispatcher();
  batcher_.drawer = getDebugDrawer();
  batcher_.sortedConstraints = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
  batcher_.constraintCount = m_sortedConstraints.size();  // its lists were left empty by the last step's solve
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
  m_islandManager->buildAndProcessIslands(getDispatcher(), this, &batcher_);
  batcher_.Solve();
  m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

void SizedDynamicsWorld::IslandBatcher::processIsland(btCollisionObject** islandBodies, int bodyCount,
                                                      btPersistentManifold** islandManifolds, int manifoldCount,
                                                      int islandId) {
  if (islandId < 0) {  // islands not split: everything at once
    solver->solveGroup(islandBodies, bodyCount, islandManifolds, manifoldCount, sortedConstraints, constraintCount,
                       *info, drawer, dispatcher);
    return;
  }
  // The island's joints lie together in the sorted list.
  int first = 0;
  while (first < constraintCount && IslandOf(sortedConstraints[first]) != islandId) ++first;
  int count = 0;
  for (int i = first; i < constraintCount; ++i)
    if (IslandOf(sortedConstraints[i]) == islandId) ++count;
  btTypedConstraint** islandConstraints = first < constraintCount ? &sortedConstraints[first] : nullptr;
  if (info->m_minimumSolverBatchSize <= 1) {
    solver->solveGroup(islandBodies, bodyCount, islandManifolds, manifoldCount, islandConstraints, count, *info, drawer,
                       dispatcher);
    return;
  }
  // Small islands are gathered until a batch is large enough to be worth a solve.
  for (int i = 0; i < bodyCount; ++i) bodies.push_back(islandBodies[i]);
  for (int i = 0; i < manifoldCount; ++i) manifolds.push_back(islandManifolds[i]);
  for (int i = 0; i < count; ++i) constraints.push_back(islandConstraints[i]);
  if (constraints.size() + manifolds.size() > info->m_minimumSolverBatchSize) Solve();
}

void SizedDynamicsWorld::IslandBatcher::Solve() {
  solver->solveGroup(bodies.size() ? &bodies[0] : nullptr, bodies.size(), manifolds.size() ? &manifolds[0] : nullptr,
                     manifolds.size(), constraints.size() ? &constraints[0] : nullptr, constraints.size(), *info,
                     drawer, dispatcher);
  bodies.resize(0);
  manifolds.resize(0);
  constraints.resize(0);
}

}  // namespace platform::physics
