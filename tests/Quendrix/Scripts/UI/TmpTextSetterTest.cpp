/*
 * Checks how a text setter combines a text or a variable with a format and writes the result to
 * its labels. The first frame initializes a setter, which then follows its sources by
 * subscription, so most expectations after a change of value or language need no further frame.
 * The fixture shares the variables, two languages and the current language, which it installs in
 * the static TextList. That list, its change event and the current culture outlive a test, so
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariableReference.h"
#include "Quendrix/Scripts/Variables/Variables/StringVariable.h"
#include "platform/core/Format.h"
#include "platform/render/Font.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::UI {
namespace {

using DataAssets::Identifier;
using DataAssets::IdentifierReference;
using DataAssets::TextItem;
using DataAssets::TextList;

class TmpTextSetterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language has to be chosen before a setter's first frame, because that frame already
    // looks up texts through the list.
    current.SetVariable(&english);
    TextList::Init(&current);
  }
  void TearDown() override {
    // The texts of a test are gone by now: no setter may be told of the change.
    TextList::OnLanguageChanged.Clear();
    TextList::Init(nullptr);
    TextList::OnLanguageChanged.Clear();
    // The culture is global, so a test that switches to a decimal comma would otherwise change the
    // numbers shown in later tests.
    platform::core::Culture::SetCurrent(platform::core::Culture::Invariant());
  }

  // A setter on a screen label; the first frame initializes it.
  TmpTextSetter& MakeSetter() {
    // Each call makes a new object and points label at it, so expectations read the most recently
    // made setter's label. Sources are assigned after the call and before the first frame.
    auto& o = world.Create("Label");
    o.AddComponent<platform::ui::UIRect>();
    label = &o.AddComponent<platform::ui::TextLabel>();
    auto& setter = o.AddComponent<TmpTextSetter>();
    setter._tmpText = label;
    return setter;
  }

  // Builds an item with one entry per language. The first entry's font size is fixed at 0, and
  // sizeB applies to the second one.
  static TextItem Item(Identifier& a, const char* textA, Identifier& b, const char* textB, float sizeB = 0) {
    TextItem item;
    item.Text.push_back({&a, textA, nullptr, nullptr, 0});
    item.Text.push_back({&b, textB, nullptr, nullptr, sizeB});
    return item;
  }

  // Declared before the world: the setters unsubscribe from them when the world goes.
  Variables::IntVariable value{42}, other{2};
  Variables::FloatVariable number{2.5f};
  Variables::StringVariable name{std::string("Zed")};
  // Declared after the variables it can point to, so it is destroyed before them.
  Variables::IntVariableReference reference{&value};
  testing_support::HeadlessWorld world;
  Identifier english{"00000000-0000-0000-0000-000000000001"};
  Identifier russian{"00000000-0000-0000-0000-000000000002"};
  IdentifierReference current;
  platform::ui::TextLabel* label = nullptr;
};

TEST_F(TmpTextSetterTest, TextInAFormatFollowsTheLanguage) {
  TextItem text = Item(english, "Score", russian, "Счёт");
  TextItem format = Item(english, "{1}!", russian, "{1}!!");
  TmpTextSetter& setter = MakeSetter();
  setter.Text = &text;
  setter.FormatSource = &format;
  world.Step();
  EXPECT_EQ(label->Text(), "Score!");
  // No frame is stepped after the switch: the change event rewrites the label at once, taking both
  // the text and the format in the new language.
  current.SetVariable(&russian);
  EXPECT_EQ(label->Text(), "Счёт!!");
}

TEST_F(TmpTextSetterTest, IntegerTextsAndClocks) {
  struct Case {
    int value;
    bool asTime, hours;
    const char* shown;
  };
  // Times are in milliseconds. 83456 is 1 minute, 23 seconds and 456 ms, and the last field shows
  // 456 / 100 = 4 padded to 04. Without hours the minutes run past 59, so 3600000 gives 60:00:00,
  // while 3723000 with hours gives 1 h, 2 min and 3 s.
  const Case cases[] = {
      {42, false, false, "42"},
      {-7, false, false, "-7"},
      {83456, true, false, "01:23:04"},
      {3600000, true, false, "60:00:00"},
      {3723000, true, true, "01:02:03:00"},
      {0, true, true, "00:00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    value.SetValue(c.value);
    TmpTextSetter& setter = MakeSetter();
    setter.IntText = &value;
    setter.IntTextAsTime = c.asTime;
    setter.ShowHours = c.hours;
    world.Step();
    EXPECT_EQ(label->Text(), c.shown);
    world.Scene().Destroy(setter.Object());
    // The destruction is complete after this frame. Without it the old setter would still follow
    // the shared value when the next case changes it.
    world.Step();
  }
}

TEST_F(TmpTextSetterTest, ValueGoesIntoTheFormatSlotAndFollowsItsVariable) {
  TextItem format = Item(english, "Best: {1}", russian, "Рекорд: {1}");
  TmpTextSetter& setter = MakeSetter();
  setter.FormatSource = &format;
  setter.IntText = &value;
  world.Step();
  EXPECT_EQ(label->Text(), "Best: 42");
  value.SetValue(1000);
  EXPECT_EQ(label->Text(), "Best: 1000");
  // A language change frames the current value in the new format, not the format in itself.
  current.SetVariable(&russian);
  EXPECT_EQ(label->Text(), "Рекорд: 1000");
}

TEST_F(TmpTextSetterTest, FormatsKeepTheirEscapedBracesAndLineBreaksAroundTheValue) {
  struct Case {
    const char* format;
    const char* shown;
  };
  // Doubled braces become single ones and {1} takes the value, so {{{1}}} reads as {{, {1}, }} and
  // gives {42}. In {{1}} the braces are escaped and the 1 stays plain text. {0} stands for a line
  // break.
  const Case cases[] = {
      {"{{{1}}}", "{42}"},
      {"{{x}} {1}", "{x} 42"},
      {"{{1}}={1}", "{1}=42"},
      {"Best{0}{1}", "Best\n42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The item lives for one round of the loop, so the setter that points to it has to be
    // destroyed before the round ends.
    TextItem format = Item(english, c.format, russian, c.format);
    TmpTextSetter& setter = MakeSetter();
    setter.FormatSource = &format;
    setter.IntText = &value;
    world.Step();
    EXPECT_EQ(label->Text(), c.shown);
    world.Scene().Destroy(setter.Object());
    world.Step();
  }
}

TEST_F(TmpTextSetterTest, AFormatWithoutAnyValueShowsAnEmptySlot) {
  TextItem format = Item(english, "Best: {1}", russian, "Рекорд: {1}");
  TmpTextSetter& setter = MakeSetter();
  setter.FormatSource = &format;
  world.Step();
  EXPECT_EQ(label->Text(), "Best: ");
}

TEST_F(TmpTextSetterTest, FloatTextFollowsTheDeviceCulture) {
  TmpTextSetter& setter = MakeSetter();
  setter.FloatText = &number;
  world.Step();
  EXPECT_EQ(label->Text(), "2.50");
  platform::core::Culture::SetCurrent({",", "."});
  // Changing the culture does not redraw the label. Writing the same 2.5 again does, because a
  // variable notifies on equal values too.
  number.SetValue(2.5f);
  EXPECT_EQ(label->Text(), "2,50");
  // A blank format drops the default two decimals, so 0.125 keeps its three digits.
  setter.FloatFormat = " ";
  number.SetValue(0.125f);
  EXPECT_EQ(label->Text(), "0,125");
}

TEST_F(TmpTextSetterTest, ReferenceAndStringSourcesAreFollowed) {
  TmpTextSetter& setter = MakeSetter();
  setter.IntReference = &reference;
  world.Step();
  EXPECT_EQ(label->Text(), "42");
  // Swapping the target redraws the label with the new variable's value, and later writes to that
  // variable arrive through the reference as well.
  reference.SetVariable(&other);
  EXPECT_EQ(label->Text(), "2");
  other.SetValue(5);
  EXPECT_EQ(label->Text(), "5");

  TmpTextSetter& named = MakeSetter();
  named.StringText = &name;
  world.Step();
  name.SetValue("Ann");
  EXPECT_EQ(label->Text(), "Ann");
}

TEST_F(TmpTextSetterTest, WithoutLabelsNothingIsSubscribed) {
  TextItem text = Item(english, "A", russian, "Б");
  auto& setter = world.Create("Bare").AddComponent<TmpTextSetter>();
  setter.Text = &text;
  setter.IntText = &value;
  world.Step();
  EXPECT_EQ(value.OnChanged.Count(), 0u);
  EXPECT_EQ(TextList::OnLanguageChanged.Count(), 0u);
}

TEST_F(TmpTextSetterTest, AnEarlyInitializeDoesNotSubscribeTwiceAndDestroyUnsubscribes) {
  TextItem text = Item(english, "A", russian, "Б");
  TmpTextSetter& setter = MakeSetter();
  setter.Text = &text;
  setter.IntText = &value;
  // Initializing by hand before the first frame must leave that frame nothing to do; a second
  // subscription would show as a count of 2 below.
  setter.Initialize();
  world.Step();
  EXPECT_EQ(value.OnChanged.Count(), 1u);
  EXPECT_EQ(TextList::OnLanguageChanged.Count(), 1u);
  world.Scene().Destroy(setter.Object());
  world.Step();
  EXPECT_EQ(value.OnChanged.Count(), 0u);
  EXPECT_EQ(TextList::OnLanguageChanged.Count(), 0u);
}

TEST_F(TmpTextSetterTest, LanguageSizeAppliesOnlyWhenPositive) {
  TextItem text = Item(english, "A", russian, "Б", 20);
  TmpTextSetter& setter = MakeSetter();
  setter.Text = &text;
  setter.UseDefaultFontSize = true;
  label->SetFontSize(30);
  world.Step();
  EXPECT_EQ(label->FontSize(), 30);  // English entry has size 0
  current.SetVariable(&russian);
  EXPECT_EQ(label->FontSize(), 20);
}

TEST_F(TmpTextSetterTest, TextSetLaterFollowsTheLanguageAndBothLabelsAreWritten) {
  TextItem text = Item(english, "Head shot!", russian, "В голову!");
  auto& o = world.Create("Both");
  o.AddComponent<platform::ui::UIRect>();
  label = &o.AddComponent<platform::ui::TextLabel>();
  auto& mesh = world.Create("World").AddComponent<platform::render::TextMesh>();
  auto& setter = o.AddComponent<TmpTextSetter>();
  setter._tmpText = label;
  setter._tmp3DText = &mesh;
  world.Step();
  // The first frame ran without a text, so Refresh is what picks this one up. The language change
  // afterwards reaches both labels without another Refresh.
  setter.Text = &text;
  setter.Refresh();
  EXPECT_EQ(mesh.Text(), "Head shot!");
  current.SetVariable(&russian);
  EXPECT_EQ(label->Text(), "В голову!");
  EXPECT_EQ(mesh.Text(), "В голову!");
}

}  // namespace
}  // namespace Quendrix::UI
