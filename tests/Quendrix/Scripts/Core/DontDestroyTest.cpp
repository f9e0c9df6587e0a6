/*
 * Walks one headless world through two scene loads to show that the first DontDestroy component
 * moves to the persistent scene and stays the registered instance, while a second one stays in its
 * own scene.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Core/DontDestroy.h"
#include "platform/scene/Scene.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Core {
namespace {

TEST(DontDestroy, OnlyTheFirstCarrierSurvivesSceneLoads) {
  {
    // The inner block ends the world before the last check, which needs the finished run to have
    // cleared the static instance.
    testing_support::HeadlessWorld world;
    auto& keeper = world.Create("Music").AddComponent<DontDestroy>();
    world.Step();
    EXPECT_EQ(DontDestroy::Instance(), &keeper);
    EXPECT_EQ(&keeper.GetScene(), &world.engine.Scenes().Persistent());

    auto& later = world.engine.Scenes().LoadSceneNow(101).CreateObject("Music again").AddComponent<DontDestroy>();
    world.Step();
    EXPECT_EQ(DontDestroy::Instance(), &keeper);
    EXPECT_EQ(later.GetScene().BuildIndex(), 101);
    world.engine.Scenes().LoadSceneNow(102);
    EXPECT_EQ(world.engine.Scenes().Persistent().FindObject("Music"), &keeper.Object());
  }
  // The run that kept it has ended: the next run keeps its own.
  EXPECT_EQ(DontDestroy::Instance(), nullptr);
}

}  // namespace
}  // namespace Quendrix::Core
