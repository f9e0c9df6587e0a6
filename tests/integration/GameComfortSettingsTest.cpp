// The blood and flashes settings in a real game: the settings are chosen in
// one run, the game is started in the next run on the same data folder, and
// a zombie in flight is cut as the slice scanner would cut it. With blood off
// the part still comes off but no splat, burst or bleeding stump shows; with
// flashes off no blade flash or blink shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Sliceable.h"
#include "Scripts/Hacklands/BloodSplatter/Splat.h"
#include "Scripts/Hacklands/SliceEffect.h"
#include "Scripts/MaterialTools/MaterialBlinker.h"
#include "Scripts/Slice/SliceSegment.h"
#include "Scripts/Slice/SliceSegmentVariable.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using Quendrix::DismemberDoll::BodyPart;

// The name serves as both the data folder's name and the test's suffix, so it has to be unique and
// made of letters, digits or underscores, as GoogleTest demands.
struct Case {
  const char* name;
  bool bloodShown, flashes;
};

class GameComfortSettingsTest : public ::testing::TestWithParam<Case> {
 protected:
  // A folder for each case keeps one case from reading the settings that another has saved.
  GameComfortSettingsTest() : folder(GetParam().name) {}

  // Looks the scene up at each call because objects come and go between frames. The game scene
  // must already be loaded, since the result is used without a check.
  std::vector<platform::scene::SceneObject*> Roots(GameWorld& world) {
    std::vector<platform::scene::SceneObject*> roots;
    world.engine.Scenes().GetSceneByBuildIndex(content::kGameScene)->GetRootObjects(roots);
    return roots;
  }
  // The vector some is reused for each root, so this counts on GetComponentsInChildren replacing
  // its contents; if it appended, parts would be listed twice.
  template <typename T>
  std::vector<T*> All(GameWorld& world) {
    std::vector<T*> all, some;
    for (auto* root : Roots(world)) {
      root->GetComponentsInChildren(some);
      all.insert(all.end(), some.begin(), some.end());
    }
    return all;
  }
  // Counts enabled renderers and not Splat objects, because a splat can exist in the scene while
  // it is hidden.
  int SplatsShown(GameWorld& world) {
    int n = 0;
    for (auto* splat : All<Hacklands::Splat>(world)) n += splat->_renderer && splat->_renderer->Enabled();
    return n;
  }
  // Looks at active root objects only, and matches the start of the name so that a suffix does not
  // matter.
  int BurstsShown(GameWorld& world) {
    int n = 0;
    for (auto* root : Roots(world)) n += root->ActiveSelf() && root->Name().starts_with("ZombieBloodBurst");
    return n;
  }
  bool StumpsBleeding(GameWorld& world) {
    for (auto* part : All<BodyPart>(world))
      for (auto* system : part->_particleSystems)
        if (system && system->IsPlaying()) return true;
    return false;
  }
  bool Blinking(GameWorld& world) {
    for (auto* blinker : All<Quendrix::MaterialTools::MaterialBlinker>(world))
      if (blinker->State() == Quendrix::MaterialTools::MaterialBlinker::STATE::BLINKING) return true;
    return false;
  }

  DataFolder folder;
};

TEST_P(GameComfortSettingsTest, ACutShowsOnlyWhatTheSettingsAllow) {
  const Case& c = GetParam();
  {
    // This world is destroyed at the closing brace, before the next one opens the folder, so the
    // settings can reach the game only through the saved data.
    GameWorld chooser(folder.path);
    chooser.game->BloodShown->SetOn(c.bloodShown);
    chooser.game->Flashes->SetOn(c.flashes);
  }
  GameWorld world(folder.path);
  world.StartGame(world.game->Mode(testing_support::kClassicMode));
  BodyPart* target = nullptr;
  // The condition runs again as the game steps, until a part is active and above y -3. The loop
  // does not stop at the first match, so the last such part becomes the target.
  ASSERT_GT(world.StepUntil([&] {
    for (auto* part : All<BodyPart>(world))
      if (part->State() == BodyPart::STATE::ACTIVE && part->GetPos().y > -3) target = part;
    return target != nullptr;
  }),
            0)
      << "no zombie came up";
  EXPECT_EQ(world.game->BloodShown->On(), c.bloodShown) << "the setting came back with the record";
  EXPECT_EQ(world.game->Flashes->On(), c.flashes);
  // Taken before the cut, so that the checks below measure only what the cut adds.
  const int splatsBefore = SplatsShown(world), burstsBefore = BurstsShown(world);

  Quendrix::Slicer::SliceSegment segment;
  // The stroke slants from upper left to lower right, and its midpoint is the part's own position,
  // so it passes through the part.
  segment.NearStart = target->GetPos() + platform::core::Vec3{-0.5f, 0.3f, 0};
  segment.NearEnd = target->GetPos() + platform::core::Vec3{0.5f, -0.3f, 0};
  // Calling the trigger directly bypasses the scanner, so the flash learns of the stroke only
  // through the variable set on the next line.
  target->_sliceTrigger->Slice(segment);
  world.game->Slice.CurrentSlice->SetValue(segment);  // what the scanner publishes for the flash
  world.Step();
  // Checked after a single frame because the flash and the blink are brief; the blood is checked
  // after three more.
  auto* flash = All<Hacklands::SliceEffect>(world).front();
  EXPECT_EQ(flash->_renderer->Enabled(), c.flashes);
  EXPECT_EQ(Blinking(world), c.flashes);
  world.Step(3);

  EXPECT_EQ(target->State(), BodyPart::STATE::SLICED) << "the part comes off whatever the settings";
  // Comparing the outcome with the setting tests both directions: with blood on the count must
  // rise, with blood off it must not.
  EXPECT_EQ(SplatsShown(world) > splatsBefore, c.bloodShown);
  EXPECT_EQ(BurstsShown(world) > burstsBefore, c.bloodShown);
  if (!c.bloodShown) {
    EXPECT_FALSE(StumpsBleeding(world));
  }
}

// The four cases are all the combinations of the two settings, so an effect tied to the wrong
// setting fails in at least one. The lambda names each test after its case, such as BloodOff.
INSTANTIATE_TEST_SUITE_P(Settings, GameComfortSettingsTest,
                         ::testing::Values(Case{"Defaults", true, true}, Case{"BloodOff", false, true},
                                           Case{"FlashesOff", true, false}, Case{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
