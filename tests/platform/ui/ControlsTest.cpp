/*
 * Drives buttons, toggles and raycasts with simulated mouse and finger input and checks clicks,
 * tints, visibility and hit results. A test queues gestures on ui.script or feeds ui.input
 * directly, then runs frames, in which the input is played and the controls react. The fixture
 * supplies one button whose clicks are counted. Positions are in screen units with y growing
 * upwards from the bottom, on a screen of 540 x 960, so an element offset by 200 has its centre at
 * y 680.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UITestWorld.h"

namespace {

using platform::core::Vec2;
using platform::input::kMousePointerId;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::Toggle;

// A 100 x 60 button centred on the screen (x 220..320, y 450..510) with its background image.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() {
    auto& rect = ui.AddRect("Button", {100, 60});
    background = &rect.Object().AddComponent<Image>();
    button = &rect.Object().AddComponent<Button>();
    // The button shows its state by tinting this image, which the tests read back through
    // background.
    button->TargetGraphic = background;
    button->OnClicked.AddOwned([this] { ++clicks; });
    ui.Frame();
  }
  ui_test::UITestWorld ui;
  Image* background = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenPressedAndReleasedInside) {
  const Vec2 inside{270, 480}, outside{400, 480};
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas capture nothing, so they get the script and both
    // positions as arguments.
    void (*play)(platform::input::ScriptedInput&, Vec2, Vec2);
    int clicks;
  } cases[] = {
      {"mouse click inside", [](auto& s, Vec2 in, Vec2) { s.Click(in); }, 1},
      {"mouse click outside", [](auto& s, Vec2, Vec2 out) { s.Click(out); }, 0},
      {"finger tap inside", [](auto& s, Vec2 in, Vec2) { s.Tap(3, in); }, 1},
      {"drag from inside to outside", [](auto& s, Vec2 in, Vec2 out) { s.MouseStroke(in, out, 4); }, 0},
      {"finger slides in from outside", [](auto& s, Vec2 in, Vec2 out) { s.FingerStroke(0, out, in, 4); }, 0},
      {"a tap elsewhere while a finger holds it",
       [](auto& s, Vec2 in, Vec2 out) { s.FingerStroke(0, in, in, 5), s.Tap(1, out, 1); }, 1},
  };
  for (const Case& c : cases) {
    // The cases share one button and one counter.
    clicks = 0;
    c.play(ui.script, inside, outside);
    // Enough frames for the longest stroke to end, so no finger is still down when the next case
    // starts.
    ui.Frame(8);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(ControlsTest, ButtonTintsWhilePressedAndIgnoresClicksWhenNotInteractable) {
  // Moves by a single pixel and so stays on the button. After two frames it is still held; the six
  // that follow cover the release, which counts as the click.
  ui.script.MouseStroke({270, 480}, {271, 480}, 4);
  ui.Frame(2);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(background->Tint(), button->Colors.Pressed);
  ui.Frame(6);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  // The tint changes with the call itself; no frame has run in between.
  EXPECT_EQ(background->Tint(), button->Colors.Disabled);
  ui.script.Click({270, 480});
  ui.Frame(4);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, APanelOnTopTakesThePressButItsOwnChildrenDoNot) {
  // The icon's parent is the button's own rect, and its image lies on top at the click position.
  // The press must still count for the button.
  auto& icon = ui.AddRect("Icon", {20, 20}, {0, 0}, background->GetUIRect());
  icon.Object().AddComponent<Image>();
  ui.script.Click({270, 480});  // on the button's own child icon
  ui.Frame(3);
  EXPECT_EQ(clicks, 1);
  // Covers the whole screen and, added later, lies above the button without being its child, so
  // the count stays at 1.
  auto& panel = ui.AddRect("Panel", {540, 960}).Object().AddComponent<Image>();
  ui.script.Click({270, 480});
  ui.Frame(3);
  EXPECT_EQ(clicks, 1);
  panel.SetRaycastTarget(false);  // a see-through panel lets it through
  ui.script.Click({270, 480});
  ui.Frame(3);
  EXPECT_EQ(clicks, 2);
}

// Counts its frames, to show that a hidden element's components keep running.
struct FrameCounter : platform::scene::SceneComponent {
  void OnUpdate() override { ++frames; }
  int frames = 0;
};

TEST_F(ControlsTest, AHiddenPanelIsNeitherDrawnNorHitWhileItsPartsKeepRunning) {
  // The button stays visible throughout, so its quads are the baseline for both comparisons.
  const size_t buttonQuads = ui.sink.quads.size();
  // The panel has no image of its own; only its icon draws, which is why showing it again adds
  // exactly one quad.
  auto& panel = ui.AddRect("Panel", {200, 100}, {0, 300});  // x 170..370, y 730..830
  auto& icon = ui.AddRect("Icon", {40, 40}, {0, 0}, &panel);
  icon.Object().AddComponent<Image>();
  auto& counter = icon.Object().AddComponent<FrameCounter>();
  // Only the panel is marked hidden; the icon must follow from its parent, while its counter still
  // sees both frames.
  panel.Hidden = true;
  ui.Frame(2);
  EXPECT_EQ(ui.sink.quads.size(), buttonQuads);
  EXPECT_EQ(ui.ui.Raycast({270, 780}), nullptr);
  EXPECT_FALSE(panel.IsShown());
  EXPECT_FALSE(icon.IsShown());
  EXPECT_TRUE(background->GetUIRect()->IsShown());
  EXPECT_EQ(counter.frames, 2);

  panel.Hidden = false;
  ui.Frame();
  EXPECT_EQ(ui.sink.quads.size(), buttonQuads + 1);
  EXPECT_EQ(ui.ui.Raycast({270, 780}), icon.Object().GetComponent<Image>());
  EXPECT_TRUE(icon.IsShown());
  panel.Object().SetActive(false);  // an inactive one is not shown either
  // No frame has run since the panel was switched off, so the answer follows its present state.
  EXPECT_FALSE(icon.IsShown());
}

TEST_F(ControlsTest, ToggleNotifiesEveryChangeAndOnlyChanges) {
  auto& rect = ui.AddRect("Toggle", {80, 80}, {0, 200});  // x 230..310, y 640..720
  // The check mark is enabled and disabled along with the toggle's value, even when the change is
  // made without a notification.
  auto& check = ui.AddRect("Check", {40, 40}, {0, 0}, &rect).Object().AddComponent<Image>();
  auto& toggle = rect.Object().AddComponent<Toggle>();
  toggle.CheckGraphic = &check;
  std::vector<bool> seen;
  toggle.OnValueChanged.AddOwned([&](bool on) { seen.push_back(on); });
  ui.Frame();
  EXPECT_TRUE(toggle.IsOn());
  toggle.SetIsOn(true);  // no change, no call
  toggle.SetIsOn(false);
  EXPECT_FALSE(check.Enabled());
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check.Enabled());
  ui.script.Tap(0, {270, 680});  // a tap flips it off
  ui.Frame(3);
  ui.script.Click({270, 680});  // a click flips it on
  ui.Frame(3);
  // The entries come from SetIsOn(false), the tap and the click. The silent change back to on lies
  // between the first two, so false appears twice in a row.
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(toggle.IsOn());
}

TEST_F(ControlsTest, PointerOverUIFollowsRaycastTargets) {
  auto& label = ui.AddRect("Label", {200, 50}, {0, -300}).Object().AddComponent<platform::ui::TextLabel>();
  (void)label;
  ui.input.FeedMouseMove({270, 480});
  ui.Frame();
  EXPECT_TRUE(ui.input.IsPointerOverUI(kMousePointerId));
  // The label is centred 300 below the middle, at y 180, so this point is inside it.
  ui.input.FeedMouseMove({270, 180});  // over the label, which is no raycast target
  ui.Frame();
  EXPECT_FALSE(ui.input.IsPointerOverUI(kMousePointerId));
  ui.input.FeedMouseMove({270, 480});
  // The mouse is back on the button, so only the switched-off raycast target can make the answer
  // false.
  background->SetRaycastTarget(false);
  ui.Frame();
  EXPECT_FALSE(ui.input.IsPointerOverUI(kMousePointerId));
  // Restored first, so that the inactive object is the only reason left for the next false.
  background->SetRaycastTarget(true);
  background->Object().SetActive(false);
  ui.Frame();
  EXPECT_FALSE(ui.input.IsPointerOverUI(kMousePointerId));
  background->Object().SetActive(true);

  // Fingers by id: one on the button, one elsewhere, an unknown id.
  ui.input.FeedTouch(4, platform::input::TouchPhase::Began, {270, 480});
  // Near the lower left corner, away from every element, so the two fingers must get different
  // answers in the same frame.
  ui.input.FeedTouch(5, platform::input::TouchPhase::Began, {20, 20});
  ui.Frame();
  EXPECT_TRUE(ui.input.IsPointerOverUI(4));
  EXPECT_FALSE(ui.input.IsPointerOverUI(5));
  EXPECT_FALSE(ui.input.IsPointerOverUI(9));
  // A disabled canvas answers for nothing.
  ui.canvas->SetEnabled(false);
  // Finger 4 is still down on the button and no frame has run since the canvas was disabled, so an
  // answer kept from the last frame would be wrong.
  EXPECT_FALSE(ui.input.IsPointerOverUI(4));
  EXPECT_EQ(ui.ui.CanvasCount(), 0u);
}

}  // namespace
