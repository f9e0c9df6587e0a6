#pragma once
// The constraint solver with its work arrays grown ahead of need. The physics
// engine grows them to the most bodies, contact points and joint rows a step has
// met, so the step that beats the record allocates; a world sizes them from its
// load instead (its bodies and joints, known when they come), so that steps of
// play do not. Reserving changes only capacities, never what a step computes.
#include <btBulletDynamicsCommon.h>

namespace platform::physics {

class SizedSolver : public btSequentialImpulseConstraintSolver {
 public:
  // Room for `objects` collision objects, `contacts` contact points and `joints`
  // joints of at most six rows each.
  void Reserve(int objects, int contacts, int joints) {
    constexpr int kRowsPerJoint = 6;
    m_tmpSolverBodyPool.reserve(objects + 1);  // and the one fixed body
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts * 2);  // two directions per point at most
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts * 2);
    m_tmpSolverNonContactConstraintPool.reserve(joints * kRowsPerJoint);
    m_orderNonContactConstraintPool.reserve(joints * kRowsPerJoint);
    m_tmpConstraintSizesPool.reserve(joints);
  }
};

}  // namespace platform::physics
