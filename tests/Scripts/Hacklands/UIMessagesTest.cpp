// HUD messages: slots taken in turn with their colours, fading and growing
// on game time, localized or plain texts.
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Scripts/Hacklands/UIMessage.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "platform/scene/Transform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

using platform::core::Rgba;

// Each test gets a clock and a message list without slots. Slots are added before the first step,
// because that is the frame in which they receive their colours.
class UIMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Create("Clock").AddComponent<Quendrix::Core::TheTime>();
    messages = &world.Create("Messages").AddComponent<UIMessages>();
  }
  // The time scale is static state that outlives a world, so it is reset here to keep a paused
  // test from affecting the next one.
  void TearDown() override { Quendrix::Core::TheTime::ResetForTests(); }

  UIMessage& AddSlot() {
    auto& o = world.Create("Slot", &messages->GetTransform());
    o.AddComponent<platform::ui::UIRect>();
    auto& slot = o.AddComponent<UIMessage>();
    slot._uiText = &o.AddComponent<platform::ui::TextLabel>();
    // The label starts switched off, so finding it enabled after ShowMessage proves that the
    // message switched it on.
    slot._uiText->SetEnabled(false);
    slot._text = &o.AddComponent<Quendrix::UI::TmpTextSetter>();
    slot._text->_tmpText = slot._uiText;
    slot._startScale = 0.5f;
    slot._endScale = 1.5f;
    // The percentage gains 2 per second, so a message lasts half a second, or 30 frames at 60 per
    // second.
    slot._speed = 2;
    messages->_messages.push_back(&slot);
    return slot;
  }

  testing_support::HeadlessWorld world;
  UIMessages* messages = nullptr;
};

TEST_F(UIMessagesTest, SlotsTakeMessagesInTurnAndKeepTheirColours) {
  UIMessage& a = AddSlot();
  UIMessage& b = AddSlot();
  UIMessage& c = AddSlot();
  const Rgba red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  messages->_colors = {red, blue};
  world.Step();
  EXPECT_EQ(a._uiText->Color(), red);
  EXPECT_EQ(b._uiText->Color(), blue);
  EXPECT_EQ(c._uiText->Color(), red);

  for (const char* text : {"1", "2", "3", "4"}) messages->ShowMessage(text);
  EXPECT_EQ(a._uiText->Text(), "4");  // the fourth replaces the first, still fading or not
  EXPECT_EQ(b._uiText->Text(), "2");
  EXPECT_EQ(c._uiText->Text(), "3");
  // Four messages over three slots use the indices 0, 1, 2 and 0 again, which leaves 1 for the
  // next message.
  EXPECT_EQ(messages->_currentMessageIndex, 1);
  EXPECT_TRUE(a._uiText->Enabled());
  EXPECT_EQ(a._uiText->Alpha(), 1);
}

TEST_F(UIMessagesTest, AMessageFadesAndGrowsOnGameTimeThenSwitchesOff) {
  UIMessage& slot = AddSlot();
  world.Step(2);  // the clock publishes 1/60 s frames from now on
  messages->ShowMessage("Go!");
  EXPECT_EQ(slot._uiText->GetTransform().LocalScale().x, 0.5f);
  // 15 / 60 s times speed 2 gives 0.5. Alpha has then fallen to 1 - 0.5, and the scale is halfway
  // from 0.5 to 1.5.
  world.Step(15);  // a quarter second at two messages per second
  EXPECT_NEAR(slot._percentage, 0.5f, 1e-4f);
  EXPECT_NEAR(slot._uiText->Alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(slot._uiText->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(slot._uiText->Enabled());
  // 31 frames in all would give 31 / 60 * 2 = 1.03, so the percentage has to be clamped to come
  // out as exactly 1.
  world.Step(16);
  EXPECT_EQ(slot._percentage, 1);
  EXPECT_FALSE(slot._uiText->Enabled());

  // Paused: the time scale stops game time, and the message with it.
  messages->ShowMessage("Wait");
  Quendrix::Core::TheTime::SetScale(0);
  world.Step(30);
  // The bound leaves room for one frame of progress, 2 / 60 = 0.033, but not for two, let alone
  // the 30 that were stepped.
  EXPECT_LT(slot._percentage, 0.05f);
  Quendrix::Core::TheTime::SetScale(1);
}

TEST_F(UIMessagesTest, AMessageEndingExactlyOnAFrameSwitchesOff) {
  UIMessage& slot = AddSlot();
  // 32 * 1 / 32 is 1 without rounding, so the check for the end has to accept a percentage equal
  // to 1 and not just one above it.
  slot._speed = 32;
  const double frame = 1.0 / 32;  // exact in binary: one frame is the whole message
  world.Step(1, frame);
  messages->ShowMessage("Go!");
  world.Step(1, frame);
  EXPECT_EQ(slot._percentage, 1);
  EXPECT_FALSE(slot._uiText->Enabled());
}

TEST_F(UIMessagesTest, LocalizedMessageReplacesAPlainOneAndBack) {
  UIMessage& slot = AddSlot();
  Quendrix::DataAssets::TextItem headShot;
  headShot.Text.push_back({nullptr, "Head shot!", nullptr, nullptr, 0});
  world.Step();
  messages->ShowMessage(&headShot);
  EXPECT_EQ(slot._uiText->Text(), "Head shot!");
  messages->ShowMessage("3");
  EXPECT_EQ(slot._uiText->Text(), "3");
  // A plain text also clears the setter's item, so the setter no longer holds the localized text
  // that was replaced.
  EXPECT_EQ(slot._text->Text, nullptr);
}

TEST_F(UIMessagesTest, WithoutSlotsAMessageIsDropped) {
  world.Step();
  messages->ShowMessage("lost");
  EXPECT_EQ(messages->_currentMessageIndex, 0);
}

}  // namespace
}  // namespace Hacklands
