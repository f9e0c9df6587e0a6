/*
 * Checks that a required link left null is reported as a readable fault, and that an asset lookup
 * by an unknown name is recorded. A small component declares its two fields in DeclareLinks, and
 * scene builders or templates create it wired or unwired. The scene manager then lists what it
 * found in LinkFaults, which the tests compare as whole vectors, so an extra fault or another
 * order fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/LinkCheck.h"
#include "platform/scene/Links.h"
#include "platform/scene/ObjectTemplate.h"
#include "tests/support/HeadlessWorld.h"

namespace platform::scene {
namespace {

using testing_support::HeadlessWorld;

// One link it cannot do without and one it can.
class Wired : public SceneComponent {
 public:
  Transform* _target = nullptr;
  Transform* _extra = nullptr;
  // The strings given here are what a fault shows after the component's type. No test sets
  // `_extra`, and no expected fault names it, so a null optional link has to pass in silence.
  void DeclareLinks(Links& links) const override {
    links.Required("_target", _target);
    links.Optional("_extra", _extra);
  }
};

// Adds a Wired component under `parent`, linked or not.
Wired& AddWired(Scene& scene, const std::string& name, Transform* parent, Transform* target) {
  auto& wired = scene.CreateObject(name, parent).AddComponent<Wired>();
  wired._target = target;
  return wired;
}

TEST(LinkCheckTest, EveryUnsetRequiredLinkOfABuiltSceneIsNamedByPathAndField) {
  HeadlessWorld world;
  auto& scenes = world.engine.Scenes();
  scenes.Register(5, "Fixture", [](Scene& s) {
    Transform& root = s.CreateObject("Root").GetTransform();
    Transform& hud = s.CreateObject("Hud", &root).GetTransform();
    AddWired(s, "Linked", &hud, &root);
    AddWired(s, "Score", &hud, nullptr);
    // Inactive objects are checked too: they may be shown later.
    AddWired(s, "Hidden", &root, nullptr).Object().SetActive(false);
  });
  scenes.LoadSceneNow(5);
  // The path runs from the root object down, joined by slashes. "Linked" has its target and so is
  // absent.
  EXPECT_EQ(scenes.LinkFaults(), (std::vector<std::string>{"Fixture scene, Root/Hud/Score: Wired._target is not linked",
                                                           "Fixture scene, Root/Hidden: Wired._target is not linked"}));
}

TEST(LinkCheckTest, TemplateInstancesAreCheckedOnceTheirBuilderHasWiredThem) {
  HeadlessWorld world;
  auto& scenes = world.engine.Scenes();
  ObjectTemplate unwired([](Scene& s) -> SceneObject& { return AddWired(s, "Prop", nullptr, nullptr).Object(); });
  ObjectTemplate wired([](Scene& s) -> SceneObject& {
    SceneObject& o = s.CreateObject("Prop");
    o.AddComponent<Wired>()._target = &o.GetTransform();
    return o;
  });
  // A scene builder may wire an instance after making it: the check waits for the whole scene.
  scenes.Register(6, "Builder", [&unwired](Scene& s) {
    SceneObject& prop = s.Instantiate(unwired);
    prop.GetComponent<Wired>()->_target = &prop.GetTransform();
  });
  scenes.LoadSceneNow(6);
  EXPECT_TRUE(scenes.LinkFaults().empty());

  Scene& scene = *scenes.GetSceneByBuildIndex(6);
  scene.Instantiate(wired);
  EXPECT_TRUE(scenes.LinkFaults().empty());
  // The scene is already loaded, so no builder can wire this instance later and its fault is there
  // once the call returns. "Pool/Prop" shows that the parent is already in place when the path is
  // made.
  scene.Instantiate(unwired, core::Vec3(0), core::IdentityQuat(), &scene.CreateObject("Pool").GetTransform());
  EXPECT_EQ(scenes.LinkFaults(), std::vector<std::string>{"Builder scene, Pool/Prop: Wired._target is not linked"});
}

TEST(LinkCheckTest, ANameThatFindsNoAssetIsReportedWithItsType) {
  AssetRegistry assets;
  assets.Create<ObjectTemplate>("Zombie");
  EXPECT_NE(assets.Require<ObjectTemplate>("Zombie"), nullptr);
  // A failed Require returns null and records the name; the successful lookup above adds no entry.
  EXPECT_EQ(assets.Require<ObjectTemplate>("Zombi"), nullptr);
  EXPECT_EQ(assets.MissingNames(), std::vector<std::string>{"no ObjectTemplate named \"Zombi\""});
}

}  // namespace
}  // namespace platform::scene
