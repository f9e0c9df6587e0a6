/*
 * Pins down the order and timing of component callbacks, engine phases, scene loads, destruction
 * and the reuse of parked instances. Probe components and a phase system write short notes to one
 * shared log, which the fixture connects before each test and disconnects after it. Tests act on a
 * headless world, step it frame by frame and compare the joined log with the exact expected text.
 * They clear the log between stages so that each comparison covers just the latest stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/ObjectTemplate.h"
#include "tests/support/HeadlessWorld.h"

namespace platform::scene {
namespace {

using testing_support::HeadlessWorld;

// Global because the probes, the phase system and the scene builder lambdas have no reference to
// the fixture. It is null outside a test, and Note then drops its message.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Logs each callback as its tag, a dot and the event, such as "p.update". The two hooks run after
// the note is written, so whatever a hook causes appears later in the log than the callback it ran
// in.
class Probe : public SceneComponent {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void OnCreate() override { Note(tag_ + ".create"); }
  void OnEnable() override { Note(tag_ + ".enable"); }
  void OnFirstFrame() override { Note(tag_ + ".first"); }
  void OnUpdate() override {
    Note(tag_ + ".update");
    if (onUpdate) onUpdate(*this);
  }
  void OnAfterUpdate() override {
    Note(tag_ + ".after");
    if (onAfterUpdate) onAfterUpdate(*this);
  }
  void OnDisable() override { Note(tag_ + ".disable"); }
  void OnDestroy() override { Note(tag_ + ".destroy"); }
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onAfterUpdate;

 private:
  std::string tag_;
};

// Marks where the engine's own phases fall among the component callbacks, since both write to the
// same log.
class PhaseSystem : public EngineSystem {
 public:
  void OnFrameStart(Engine&) override { Note("input"); }
  void OnSimulate(Engine&, float) override { Note("physics"); }
  void OnRender(Engine&) override { Note("render"); }
  void OnFrameEnd(Engine&) override { Note("end"); }
};

class SceneTest : public testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  // Puts a blank after every entry, the last one included, so expected strings must end with a
  // blank as well.
  std::string Joined() const {
    std::string s;
    for (const auto& l : log) s += l + " ";
    return s;
  }
  std::vector<std::string> log;
};

// One step shows the whole frame. AddComponent runs create and enable at once, but the first-frame
// call waits for the step. The destroy requested in the after-update hook is carried out after
// rendering, and the pending scene load follows it, still ahead of the frame-end phase.
TEST_F(SceneTest, FrameOrderIsFixed) {
  HeadlessWorld world;
  world.engine.AddSystem<PhaseSystem>();
  SceneObject& o = world.Create("o");
  Probe& p = o.AddComponent<Probe>("p");
  EXPECT_EQ(Joined(), "p.create p.enable ");
  log.clear();
  p.onAfterUpdate = [](Probe& self) { self.GetScene().Destroy(self.Object()); };
  world.engine.Scenes().Register(7, "seven", [](Scene&) { Note("load"); });
  world.engine.Scenes().LoadSceneAsync(7);
  world.Step();
  EXPECT_EQ(Joined(), "input p.first physics p.update p.after render p.disable p.destroy load end ");
  EXPECT_EQ(world.Scene().ObjectCount(), 0u);
}

// While a template's builder runs, component callbacks are held back, so OnCreate can rely on
// parents and children being in place. "built" therefore comes first, then create and enable for
// the root, then the same for the child.
TEST_F(SceneTest, ComponentsOfATemplateAreCreatedAfterTheWholeHierarchyIsWired) {
  HeadlessWorld world;
  ObjectTemplate& tmpl = world.engine.Assets().Create<ObjectTemplate>("pair");
  tmpl.SetBuilder([](Scene& s) -> SceneObject& {
    SceneObject& root = s.CreateObject("root");
    root.AddComponent<Probe>("root");
    SceneObject& child = s.CreateObject("child", &root.GetTransform());
    child.AddComponent<Probe>("child");
    Note("built");
    return root;
  });
  SceneObject& inst = world.Scene().Instantiate(tmpl, {1, 2, 3}, core::FromEuler({0, 90, 0}));
  EXPECT_EQ(Joined(), "built root.create root.enable child.create child.enable ");
  // The child has no offset of its own and the turn is about Y, so its world height is the 2 of
  // the position given to Instantiate.
  EXPECT_NEAR(inst.GetTransform().Find("child")->Position().y, 2.0f, 1e-5f);
}

TEST_F(SceneTest, InactiveObjectsWaitAndDisabledComponentsSkipUpdates) {
  HeadlessWorld world;
  SceneObject& parent = world.Create("parent");
  SceneObject& child = world.Create("child", &parent.GetTransform());
  parent.SetActive(false);
  Probe& p = child.AddComponent<Probe>("c");
  world.Step();
  // Nothing is logged, not even create: a component added below an inactive parent stays dormant
  // until the hierarchy becomes active.
  EXPECT_EQ(Joined(), "");
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  world.Step();
  EXPECT_EQ(Joined(), "c.create c.enable c.first c.update c.after ");
  log.clear();
  p.SetEnabled(false);
  world.Step();
  p.SetEnabled(true);
  // The step between the two calls left no update entry, and enabling again repeats neither create
  // nor the first-frame call.
  EXPECT_EQ(Joined(), "c.disable c.enable ");
  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(Joined(), "c.disable ");
  std::vector<Probe*> found;
  // Inactive objects are left out of the search unless the second argument is true.
  parent.GetComponentsInChildren(found);
  EXPECT_TRUE(found.empty());
  parent.GetComponentsInChildren(found, true);
  EXPECT_EQ(found.size(), 1u);
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  HeadlessWorld world;
  SceneObject& o = world.Create("o");
  Probe& p = o.AddComponent<Probe>("p");
  bool added = false;
  p.onUpdate = [&](Probe& self) {
    if (!added) {
      added = true;
      self.Object().AddComponent<Probe>("q");
    }
  };
  world.Step();
  // "q" is created and enabled inside p's update, yet it has no after-update entry in this frame.
  // Its first-frame call opens the next one, ahead of all updates.
  EXPECT_EQ(Joined(), "p.create p.enable p.first p.update q.create q.enable p.after ");
  log.clear();
  world.Step();
  EXPECT_EQ(Joined(), "q.first p.update q.update p.after q.after ");
}

TEST_F(SceneTest, DestroyingAParentTakesItsChildrenAndAComponentAlone) {
  HeadlessWorld world;
  SceneObject& a = world.Create("a");
  SceneObject& b = world.Create("b", &a.GetTransform());
  b.AddComponent<Probe>("b");
  SceneObject& c = world.Create("c");
  Probe& pc = c.AddComponent<Probe>("c");
  c.AddComponent<Probe>("c2");
  world.Step();
  log.clear();
  world.Scene().Destroy(b);  // queued before its parent: must not be freed twice
  world.Scene().Destroy(a);
  world.Scene().Destroy(pc);
  // The destroyed mark is set by the call itself, while the removal waits for the step.
  EXPECT_TRUE(b.IsDestroyed());
  world.Step();
  // Objects a and b are gone, which leaves c; of its two probes only "c2" remains.
  EXPECT_EQ(world.Scene().ObjectCount(), 1u);
  EXPECT_EQ(c.Components().size(), 1u);
  EXPECT_EQ(world.Scene().ComponentCount(), 1u);
  EXPECT_NE(Joined().find("b.destroy"), std::string::npos);
  EXPECT_NE(Joined().find("c.destroy"), std::string::npos);
}

TEST_F(SceneTest, LoadsCompleteOnALaterFrameAndKeptObjectsSurvive) {
  HeadlessWorld world(0);
  SceneManager& scenes = world.engine.Scenes();
  scenes.Register(1, "menu", [](Scene& s) { s.CreateObject("menuObject"); });
  scenes.Register(2, "game", [](Scene& s) { s.CreateObject("gameObject"); });
  SceneObject& keeper = world.Create("keeper");
  keeper.AddComponent<Probe>("k");
  // Must come before the Single load, which would otherwise take the keeper away with its scene.
  // The object ends up in the persistent scene, which LoadedCount leaves out.
  scenes.KeepAcrossLoads(keeper);
  auto load = scenes.LoadSceneAsync(1, LoadMode::Single);
  EXPECT_FALSE(load->IsDone());
  world.Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(scenes.LoadedCount(), 1u);
  EXPECT_NE(scenes.GetSceneByBuildIndex(1), nullptr);
  auto additive = scenes.LoadSceneAsync(2);
  auto unload = scenes.UnloadSceneAsync(1);
  world.Step();
  EXPECT_TRUE(additive->IsDone() && unload->IsDone());
  // The load and the unload both finish in the same step: one scene, plus one, minus one.
  EXPECT_EQ(scenes.LoadedCount(), 1u);
  EXPECT_EQ(scenes.GetSceneByBuildIndex(2)->FindObject("gameObject") != nullptr, true);
  // Counts loads made, not scenes now present, so unloading scene 1 does not lower it.
  EXPECT_EQ(scenes.LoadCount(1), 1u);
  scenes.LoadSceneNow(2);  // a reload counts anew
  EXPECT_EQ(scenes.LoadCount(2), 2u);
  EXPECT_EQ(scenes.Persistent().FindObject("keeper"), &keeper);
  EXPECT_EQ(Joined().find("k.destroy"), std::string::npos);
  // An unknown scene completes with nothing loaded.
  auto unknown = scenes.LoadSceneAsync(99);
  world.Step();
  EXPECT_TRUE(unknown->IsDone());
  EXPECT_EQ(scenes.GetSceneByBuildIndex(99), nullptr);
}

TEST_F(SceneTest, ParentingIntoAnotherSceneMovesTheObject) {
  HeadlessWorld world(0);
  Scene& other = world.engine.Scenes().LoadSceneNow(5, LoadMode::Additive);
  SceneObject& root = other.CreateObject("root");
  SceneObject& o = world.Create("o");
  o.AddComponent<Probe>("o");
  // Each object belongs to the scene of its parent, so this call changes the owning scene at once.
  // The component goes along and is updated there from the next step.
  o.GetTransform().SetParent(&root.GetTransform());
  EXPECT_EQ(&o.GetScene(), &other);
  EXPECT_EQ(world.Scene().ObjectCount(), 0u);
  world.Step();
  EXPECT_NE(Joined().find("o.update"), std::string::npos);
}

TEST_F(SceneTest, ParkedInstancesAreReusedPosedAndEnabledAgain) {
  HeadlessWorld world;
  ObjectTemplate& tmpl = world.engine.Assets().Create<ObjectTemplate>("effect");
  int builds = 0;
  tmpl.SetBuilder([&builds](Scene& s) -> SceneObject& {
    ++builds;
    SceneObject& root = s.CreateObject("effect");
    root.AddComponent<Probe>("e");
    return root;
  });
  SceneObject& holder = world.Create("holder");
  Scene& scene = world.Scene();
  SceneObject& first = scene.Reuse(tmpl, {1, 0, 0});
  // Lets the first-frame call happen before parking, so the log after reuse would show a repeated
  // one.
  world.Step();
  scene.Park(first);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_EQ(scene.ParkedCount(tmpl), 1u);
  log.clear();

  SceneObject& again = scene.Reuse(tmpl, {0, 5, 0}, core::IdentityQuat(), &holder.GetTransform());
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(Joined(), "e.enable ");  // no second create or first frame
  EXPECT_EQ(again.GetTransform().Parent(), &holder.GetTransform());
  EXPECT_NEAR(again.GetTransform().Position().y, 5.0f, 1e-5f);
  EXPECT_EQ(scene.ParkedCount(tmpl), 0u);
  // A second use while the first is out builds another instance.
  scene.Reuse(tmpl);
  EXPECT_EQ(builds, 2);

  // Parking twice keeps one entry; an object not made by Reuse is destroyed instead.
  scene.Park(again);
  scene.Park(again);
  EXPECT_EQ(scene.ParkedCount(tmpl), 1u);
  SceneObject& plain = world.Create("plain");
  scene.Park(plain);
  EXPECT_TRUE(plain.IsDestroyed());

  // A parked instance destroyed with its parent leaves the list; the next Reuse builds anew.
  scene.Destroy(holder);
  // The holder is only marked for destruction here, as no step has run since. Reuse must already
  // pass over the parked child that will go with it.
  EXPECT_NE(&scene.Reuse(tmpl), &again);
  EXPECT_EQ(builds, 3);
  world.Step();
  EXPECT_EQ(scene.ParkedCount(tmpl), 0u);

  // Prewarmed instances wait parked; their components start when first reused.
  scene.Prewarm(tmpl, 2);
  EXPECT_EQ(builds, 5);
  EXPECT_EQ(scene.ParkedCount(tmpl), 2u);
  // Prewarm fills up to the number asked for instead of adding that many: two already wait, so the
  // build count stays at 5.
  scene.Prewarm(tmpl, 2);
  EXPECT_EQ(builds, 5);
}

}  // namespace
}  // namespace platform::scene
