// The effects as built for the game scene, headless: cuts raised through the
// slice event become splats of the real template that run slowly down the
// view in the blood colour; every HUD message of every language fits its
// slot; the multiplier bar follows the score.
#include <gtest/gtest.h>

#include <vector>

#include "Quendrix/Scripts/Audio/AudioSlot.h"
#include "Quendrix/Scripts/Audio/SoundManager.h"
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Scripts/Hacklands/BloodSplatter/Splat.h"
#include "Scripts/Hacklands/Moaner.h"
#include "Scripts/Hacklands/UIMessage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/FrameData.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/integration/EffectsStage.h"

namespace effects_testing {
namespace {

using Quendrix::DismemberDoll::BodyPart;

// The sprites the last frame drew.
std::vector<const platform::render::Sprite*> DrawnSprites(const platform::render::RenderSystem& render) {
  // Keeps the order of drawing and any repeats, and skips items that have no sprite.
  std::vector<const platform::render::Sprite*> out;
  for (const auto& item : render.LastFrame().items)
    if (item.sprite) out.push_back(item.sprite);
  return out;
}

// Compares addresses, so two sprites with equal pictures still count as different.
bool Contains(const std::vector<const platform::render::Sprite*>& list, const platform::render::Sprite* s) {
  for (const auto* x : list)
    if (x == s) return true;
  return false;
}

// The colour is switched between two cuts, so one frame must hold both. The first cut should show
// red shape 0 and the second green shape 1; the absence of red shape 1 proves that the second cut
// changed colour and not only shape.
TEST(EffectsTest, CutsSplatInTheBloodColourAndTheSplatsRunSlowlyDown) {
  EffectsStage stage;
  stage.WarmUp();
  stage.Cut({-1, 1, 0});
  stage.world.Step();
  BodyPart::Green = true;
  stage.Cut({1, 1, 0});
  stage.world.Step();
  const auto drawn = DrawnSprites(*stage.render);
  EXPECT_TRUE(Contains(drawn, stage.look.RedSplats[0]));
  EXPECT_TRUE(Contains(drawn, stage.look.GreenSplats[1]));
  EXPECT_FALSE(Contains(drawn, stage.look.RedSplats[1]));

  // Heavy drag: after a second of falling a splat has moved a little, not fallen away.
  auto* pool = stage.splats->_splats;
  // Takes the front entry of the pool's list as the splat of the first cut, which began at y 1.
  // Hence the bounds below: it must have dropped, but by less than half a unit.
  auto* first = dynamic_cast<Hacklands::Splat*>(pool->Free()[0]);
  stage.world.Step(60);
  const float y = first->GetTransform().Position().y;
  EXPECT_LT(y, 1.0f);
  EXPECT_GT(y, 0.5f);
}

TEST(EffectsTest, EveryMessageOfEveryLanguageFitsItsSlot) {
  EffectsStage stage;
  stage.world.Step();
  ASSERT_LE(content::kMessageBox.x * content::kMessageEndScale, 540.0f);  // grown, it stays on the screen
  std::vector<Quendrix::DataAssets::TextItem*> items;
  for (auto* item : stage.texts.Texts) {
    const std::string& id = item->Name();
    // rfind with position 0 can match only at the start, so this is a prefix test: msg.headshot
    // passes, and an id with msg. further in does not.
    if (id.rfind("msg.", 0) == 0 || id.rfind("intro.", 0) == 0) items.push_back(item);
  }
  // Without this a renamed prefix would leave the list empty, and the loops below would pass
  // without checking a single text.
  ASSERT_GE(items.size(), 9u);
  const auto& slots = stage.messages->_messages;
  for (int language = 0; language < 7; ++language) {
    stage.SetLanguage(language);
    for (auto* item : items) {
      stage.messages->ShowMessage(item);
      // After ShowMessage the index points to the slot for the next message, so the one just
      // filled lies one back. Adding 3 modulo 4 steps back without going negative: index 2 gives
      // slot 1, and index 0 gives slot 3. The 4 has to equal the number of slots.
      platform::ui::TextLabel& label = *slots[size_t((stage.messages->_currentMessageIndex + 3) % 4)]->_uiText;
      SCOPED_TRACE(item->Name() + " in language " + std::to_string(language) + ": " + label.Text());
      const auto& layout = label.GetLayout();
      EXPECT_TRUE(layout.fits);
      // Measured with the font: every line within the box at the size drawn.
      EXPECT_LE(label.GetFont()->MeasureWidth(label.Text(), layout.size), content::kMessageBox.x);
      // The label may shrink a long text to make it fit, but not below this share of the normal
      // size, where it would be hard to read.
      EXPECT_GE(layout.size, content::kMessageFontSize * content::kMessageMinScale);
    }
  }
}

TEST(EffectsTest, MultiplierBarAndItsTextFollowTheScore) {
  EffectsStage stage;
  stage.world.Step();
  // At the starting multiplier of 1 the text stays hidden.
  EXPECT_FALSE(stage.bar->_multiplierText->Enabled());
  stage.lower->SetValue(1000);
  stage.upper->SetValue(3000);
  stage.score->SetValue(2000);
  stage.multiplier->SetValue(10);
  // The new values are read during a frame, so the checks have to wait for this step.
  stage.world.Step();
  // The share of the way from the lower to the upper bound: (2000 - 1000) / (3000 - 1000) = 0.5.
  EXPECT_FLOAT_EQ(stage.bar->_image->FillAmount(), 0.5f);
  EXPECT_TRUE(stage.bar->_multiplierText->Enabled());
  EXPECT_EQ(stage.bar->_multiplierText->Text(), "x10");
  EXPECT_TRUE(stage.bar->_multiplierText->GetLayout().fits);
}

TEST(EffectsTest, SliceFlashIsDrawnAdditivelyAtTheStrokesEndWithItsSounds) {
  EffectsStage stage;
  // Lets the components start before the stroke arrives.
  stage.world.Step(2);
  stage.Slice({-1, 0, -5}, {1, 0.5f, -5});
  stage.world.Step();
  bool drawn = false;
  // One matching item is enough. The material is read only for items that carry the flash sprite.
  for (const auto& item : stage.render->LastFrame().items)
    drawn |= item.sprite == stage.look.Flash && item.material->Shader == platform::render::ShaderKind::Additive;
  EXPECT_TRUE(drawn);
  // The swish and one wet hit are heard.
  int playing = 0;
  // Each slot adds 1 if it has a source that is playing; a slot without a source adds 0.
  for (const auto& slot : stage.flash->Object().GetComponent<Quendrix::Audio::SoundManager>()->Slots())
    playing += slot.Source() && slot.Source()->IsPlaying();
  EXPECT_EQ(playing, 2);
  // With the step above this makes 14 frames, about 0.23 s at 60 frames a second, after which the
  // flash has to be gone.
  stage.world.Step(13);
  for (const auto& item : stage.render->LastFrame().items) EXPECT_NE(item.sprite, stage.look.Flash);
}

TEST(EffectsTest, TheModesMoanEventStartsTheMoansAndLeavingStopsThem) {
  EffectsStage stage;
  auto& assets = stage.world.engine.Assets();
  auto& start = assets.Create<Quendrix::DataAssets::GameEvent>("StartClassicMoans");
  auto& stop = assets.Create<Quendrix::DataAssets::GameEvent>("StopMoanSounds");
  content::MoanerSetup setup;
  setup.Sounds = content::LoadMoanSounds(assets, AssetsFolder());
  setup.Start = {&start};
  setup.Stop = &stop;
  setup.SoundOn = stage.soundOn;
  Hacklands::Moaner& moaner = content::BuildMoaner(stage.world.Scene(), setup);
  ASSERT_EQ(setup.Sounds.size(), size_t(content::kMoanSounds));
  for (auto* sound : setup.Sounds) EXPECT_FALSE(sound->Clip->Empty());
  // Looks through the slots afresh at each call, so the same check serves before and after the
  // first moan.
  auto moaning = [&] {
    for (const auto& slot : moaner._sounds->Slots())
      if (slot.Source() && slot.Source()->IsPlaying()) return true;
    return false;
  };
  stage.world.Step();
  // The moaner must be subscribed by now, since an event raised with no listener would be lost and
  // the state check below would fail.
  ASSERT_EQ(start.Listeners().size(), 1u);
  start.Raise();
  stage.world.Step();
  ASSERT_EQ(moaner._state, Hacklands::Moaner::STATE::MOANING);
  ASSERT_EQ(moaner._sounds->Slots().size(), 2u);
  // With the frame above this is 100 frames, about 1.67 s, still short of the 2 s. The 30 that
  // follow bring it to 130, about 2.17 s, just past it.
  stage.world.Step(99);  // the first moan comes after 2 s
  EXPECT_FALSE(moaning());
  stage.world.Step(30);
  EXPECT_TRUE(moaning());
  stop.Raise();
  stage.world.Step();
  EXPECT_EQ(moaner._state, Hacklands::Moaner::STATE::IDLE);
}

}  // namespace
}  // namespace effects_testing
