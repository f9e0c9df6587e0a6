// The wiring of the real content: every scene and template with its required links, and a
// link that was missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWorld.h"
#include "Quendrix/Scripts/Audio/SoundManager.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "content/Scenes/GameAssets.h"
#include "content/Scenes/SceneLinks.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(SceneLinksTest, EveryScenesAndTemplatesRequiredLinksAreWiredAndEveryNameFindsItsAsset) {
  DataFolder folder("scene-links");
  GameWorld world(folder.path);
  const std::vector<std::string> faults = content::CheckSceneLinks(world.engine);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The blade's swish and the wet hits of every cut are refused, like every other sound, while the
// sound setting is off.
TEST(SceneLinksTest, TheSliceSoundsFollowTheSoundSetting) {
  DataFolder folder("slice-sounds");
  GameWorld world(folder.path);
  world.StartGame(world.game->Mode(testing_support::kClassicMode));
  world.Step();  // the sound managers make their slots on their first frame
  platform::scene::SceneObject* effect =
      world.engine.Scenes().GetSceneByBuildIndex(content::kGameScene)->FindObject("SliceEffect");
  ASSERT_NE(effect, nullptr);
  auto* sounds = effect->GetComponent<Quendrix::Audio::SoundManager>();
  ASSERT_NE(sounds, nullptr);
  Quendrix::DataAssets::AudioEvent* swish = world.game->SliceSounds.SliceSound;
  world.game->Sound->SetOn(false);
  EXPECT_EQ(sounds->Play(swish), -1);
  world.game->Sound->SetOn(true);
  EXPECT_GE(sounds->Play(swish), 0);
}

}  // namespace
