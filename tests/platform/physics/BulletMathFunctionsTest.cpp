#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Bullet turns a spinning body inside its own library, with the sine and cosine
// of half the angle. At this speed (half angle 0.300722659 rad) the desktop C
// library rounds both a unit off the exact value, and the turn comes out as
// z = 0x3e97a8e7 (so does the browser's); the portable functions give 0x3e97a8e6.
TEST(BulletMathFunctions, BulletTurnsBodiesWithThePortableTrigonometry) {
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
  btRigidBody body(info);
  body.setAngularVelocity(btVector3(0, 0, 0.601445317f));
  btTransform turned;
  body.predictIntegratedTransform(1, turned);
  const btQuaternion q = turned.getRotation();
  EXPECT_EQ(Bits(q.x()), 0u);
  EXPECT_EQ(Bits(q.y()), 0u);
  EXPECT_EQ(Bits(q.z()), 0x3e97a8e6u);
  EXPECT_EQ(Bits(q.w()), 0x3f7482ecu);
}

}  // namespace
