/*
 * Checks how one material is swapped for a random one from a set, first by calling the set
 * directly and then through a randomizer component. A swap touches only renderers that wear the
 * material to be replaced, and it returns the material chosen. The randomizer remembers its last
 * choice as the next one to replace, which lets repeated swaps follow on from each other.
 */
#include <gtest/gtest.h>

#include "Scripts/MaterialTools/MaterialRandomizer.h"
#include "Scripts/MaterialTools/MaterialSet.h"
#include "Scripts/MaterialTools/MaterialSetReference.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::MaterialTools {
namespace {

using platform::render::Material;
using platform::render::MeshRenderer;
using platform::render::Renderer;

class MaterialSetTest : public ::testing::Test {
 protected:
  testing_support::HeadlessWorld world;
  Material a, b, c;
  // Members are initialized in the order of their declaration, so the world and the materials have
  // to stand above the renderers built from them.
  MeshRenderer& withA = world.Create("A").AddComponent<MeshRenderer>(nullptr, &a);
  MeshRenderer& withB = world.Create("B").AddComponent<MeshRenderer>(nullptr, &b);
  std::vector<Renderer*> renderers{&withA, &withB};
};

TEST_F(MaterialSetTest, SwapsOnlyTheRenderersWithTheReplacedMaterial) {
  MaterialSet set;
  set._materials = {&c};
  EXPECT_EQ(set.ApplyRandomMaterial(&a, renderers), &c);
  EXPECT_EQ(withA.SharedMaterial(), &c);
  EXPECT_EQ(withB.SharedMaterial(), &b);
}

TEST_F(MaterialSetTest, PickingTheMaterialInUseOrHavingNoneChangesNothing) {
  MaterialSet same, empty;
  same._materials = {&a};
  EXPECT_EQ(same.ApplyRandomMaterial(&a, renderers), &a);
  EXPECT_EQ(empty.Size(), 0);
  // An empty set hands back the material passed in rather than null, so the result can be stored
  // as the one in use either way.
  EXPECT_EQ(empty.ApplyRandomMaterial(&a, renderers), &a);
  EXPECT_EQ(withA.SharedMaterial(), &a);
  EXPECT_EQ(withB.SharedMaterial(), &b);
}

TEST_F(MaterialSetTest, PicksEveryMaterialOfTheSet) {
  MaterialSet set;
  set._materials = {&b, &c};
  bool sawB = false, sawC = false;
  // If both materials are equally likely, 64 draws miss one of them with a chance of 2 / 2^64. The
  // empty renderer list shows that the pick does not depend on finding a renderer to change.
  for (int i = 0; i < 64; ++i) {
    Material* picked = set.ApplyRandomMaterial(&a, {});
    sawB = sawB || picked == &b;
    sawC = sawC || picked == &c;
  }
  EXPECT_TRUE(sawB && sawC);
}

TEST_F(MaterialSetTest, ARandomizerReplacesTheMaterialItChoseLast) {
  auto& zombie = world.Create("Zombie");
  auto& skin = world.Create("Skin", &zombie.GetTransform());
  auto& hidden = world.Create("Hidden", &zombie.GetTransform());
  hidden.SetActive(false);
  auto& r1 = skin.AddComponent<MeshRenderer>(nullptr, &a);
  auto& r2 = hidden.AddComponent<MeshRenderer>(nullptr, &a);
  MaterialSet set;
  set._materials = {&b};
  MaterialSetReference current;
  current.Value = &set;
  auto& randomizer = zombie.AddComponent<MaterialRandomizer>();
  randomizer._originalMaterial = &a;
  randomizer._materialSet = &current;
  randomizer._root = &zombie.GetTransform();
  world.Step();
  EXPECT_EQ(randomizer.Renderers().size(), 2u);  // inactive ones included

  randomizer.Randomize();
  world.Step();
  EXPECT_EQ(r1.SharedMaterial(), &b);
  EXPECT_EQ(r2.SharedMaterial(), &b);
  // The renderers now wear b, so this second swap reaches them only if the randomizer replaced its
  // remembered a with b after the first one.
  set._materials = {&c};
  randomizer.Randomize();
  world.Step();
  EXPECT_EQ(r1.SharedMaterial(), &c);
  EXPECT_EQ(randomizer._originalMaterial, &c);
}

}  // namespace
}  // namespace Quendrix::MaterialTools
