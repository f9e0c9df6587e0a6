/*
 * Checks how raw input events become per-frame state. Feed calls gather events and Latch() starts
 * a frame with them; the queries then answer for that frame until the next Latch(). Events that
 * would hide one another within a frame, such as a press and its release, are spread over several
 * frames in order. ScriptedInput sits in front of this: each FeedFrame() feeds one frame of a
 * planned stroke and has to come before that frame's Latch().
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace platform::input {
namespace {

using core::Vec2;

TEST(InputTest, TouchGoesThroughItsPhasesWithDeltas) {
  Input input;
  input.FeedTouch(3, TouchPhase::Began, {10, 20});
  input.Latch();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  input.Latch();
  // Without a new event, a finger that is down turns from Began to Stationary.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.FeedTouch(3, TouchPhase::Moved, {15, 20});
  input.FeedTouch(3, TouchPhase::Moved, {18, 24});
  input.Latch();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(18, 24));
  // The two moves merge into one, and the delta counts from the position of the last frame: (18,
  // 24) - (10, 20) = (8, 4).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(8, 4));

  input.FeedTouch(3, TouchPhase::Ended, {20, 24});
  input.Latch();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(20, 24));
  input.Latch();
  // An ended touch is shown for exactly one frame and then leaves the list.
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, TouchBeganAndEndedWithinOneFrameSpansTwoFrames) {
  Input input;
  input.FeedTouch(0, TouchPhase::Began, {0, 0});
  input.FeedTouch(0, TouchPhase::Moved, {50, 0});
  input.FeedTouch(0, TouchPhase::Ended, {100, 0});
  input.FeedTouch(1, TouchPhase::Began, {5, 5});  // waits behind finger 0's end
  input.Latch();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  // The first frame stops at the press and keeps its position, so the tap's starting point is not
  // lost to the later move.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(0, 0));

  input.Latch();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // The move to (50, 0) gets no frame of its own, as the end that follows carries the newer
  // position.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(100, 0));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

  input.Latch();
  ASSERT_EQ(input.TouchCount(), 1);
  // Finger 1 has moved from index 1 to index 0. An index holds for one frame only; fingerId is
  // what identifies a finger across frames.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST(InputTest, MouseClickWithinOneFrameIsHeldForAFrame) {
  Input input;
  input.FeedMouseMove({30, 40});
  input.FeedMouseButton(kMouseLeft, true);
  input.FeedMouseButton(kMouseLeft, false);
  input.Latch();
  // The release waits for the next Latch(), so code that looks once per frame still sees the
  // button down.
  EXPECT_TRUE(input.GetMouseButton(kMouseLeft));
  EXPECT_TRUE(input.GetMouseButtonDown(kMouseLeft));
  EXPECT_FALSE(input.GetMouseButtonUp(kMouseLeft));
  EXPECT_EQ(input.MousePosition(), Vec2(30, 40));

  input.Latch();
  EXPECT_FALSE(input.GetMouseButton(kMouseLeft));
  EXPECT_FALSE(input.GetMouseButtonDown(kMouseLeft));
  EXPECT_TRUE(input.GetMouseButtonUp(kMouseLeft));

  input.Latch();
  EXPECT_FALSE(input.GetMouseButtonUp(kMouseLeft));
}

TEST(InputTest, MouseDragWithinOneFrameShowsPressMoveAndReleaseInTurn) {
  Input input;
  input.FeedMouseMove({0, 0});
  input.FeedMouseButton(kMouseLeft, true);
  // A move after a press in the same frame waits as well, so the press is seen at x = 0, where it
  // happened. The two moves then merge into x = 100, and the release follows in a third frame.
  input.FeedMouseMove({50, 0});
  input.FeedMouseMove({100, 0});
  input.FeedMouseButton(kMouseLeft, false);
  std::vector<std::pair<bool, float>> seen;
  for (int i = 0; i < 3; ++i) {
    input.Latch();
    seen.emplace_back(input.GetMouseButton(kMouseLeft), input.MousePosition().x);
  }
  const std::vector<std::pair<bool, float>> expected{{true, 0}, {true, 100}, {false, 100}};
  EXPECT_EQ(seen, expected);
}

TEST(InputTest, ReleaseAfterAMoveIsReportedAFrameLater) {
  Input input;
  input.FeedMouseButton(kMouseLeft, true);
  input.Latch();
  input.FeedMouseMove({70, 10});
  // The button was already down, so the move takes this frame and the release the next: the drag
  // reaches its final position while the button is still held.
  input.FeedMouseButton(kMouseLeft, false);
  input.Latch();
  EXPECT_TRUE(input.GetMouseButton(kMouseLeft));
  EXPECT_EQ(input.MousePosition(), Vec2(70, 10));
  input.Latch();
  EXPECT_TRUE(input.GetMouseButtonUp(kMouseLeft));
}

TEST(InputTest, KeyReleasedThisFrame) {
  Input input;
  input.FeedKey(Key::Escape, true);
  input.FeedKey(Key::Escape, false);
  input.Latch();
  // Keys follow the same rule as buttons: the press takes the first frame and the release the
  // second.
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_FALSE(input.GetKeyUp(Key::Escape));
  input.Latch();
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.GetKey(Key::Escape));
  input.Latch();
  EXPECT_FALSE(input.GetKeyUp(Key::Escape));
}

TEST(InputTest, BadFeedsAreIgnored) {
  Input input;
  input.FeedMouseButton(7, true);
  input.FeedTouch(9, TouchPhase::Ended, {1, 1});  // a finger never seen going down
  // Two more fingers than there is room for; the extra ones are dropped and the count stays at
  // kMaxTouches.
  for (int i = 0; i < Input::kMaxTouches + 2; ++i) input.FeedTouch(i, TouchPhase::Began, {0, 0});
  input.Latch();
  // Asking for a button that does not exist answers false, just as feeding it has no effect.
  EXPECT_FALSE(input.GetMouseButton(7));
  EXPECT_EQ(input.TouchCount(), Input::kMaxTouches);
}

TEST(InputTest, ALossOfFocusAndItsReturnBetweenTwoFramesShowOneFrameOutOfFocus) {
  Input input;
  // A new Input starts with focus, before any event or Latch().
  EXPECT_TRUE(input.HasFocus());
  input.FeedFocus(false);
  input.FeedFocus(true);
  input.Latch();
  // The loss takes this frame and the return waits for the next, so code that pauses on lost focus
  // gets to see it.
  EXPECT_FALSE(input.HasFocus());
  input.Latch();
  EXPECT_TRUE(input.HasFocus());
  input.FeedFocus(true);  // no change
  input.Latch();
  EXPECT_TRUE(input.HasFocus());
}

TEST(InputTest, GoingToTheBackgroundLetsGoOfEverythingHeldWithoutReportingARelease) {
  Input input;
  input.FeedKey(Key::Escape, true);
  input.FeedMouseButton(kMouseLeft, true);
  input.FeedTouch(0, TouchPhase::Began, {5, 5});
  input.Latch();
  // The loss itself lets go of the key, the button and the finger. Were the release reported, a
  // tap or click cut short by leaving would count as completed.
  input.FeedFocus(false);
  input.FeedKey(Key::Escape, false);  // the release the system sends after the loss changes nothing
  input.FeedMouseButton(kMouseLeft, false);
  input.Latch();
  EXPECT_FALSE(input.GetKey(Key::Escape));
  EXPECT_FALSE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.GetMouseButton(kMouseLeft));
  EXPECT_FALSE(input.GetMouseButtonUp(kMouseLeft));
  ASSERT_EQ(input.TouchCount(), 1);
  // A touch has a phase for this: it shows as Canceled for one frame and is then removed, while
  // keys and buttons simply read as not held.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  input.Latch();
  EXPECT_FALSE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.GetMouseButtonUp(kMouseLeft));
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.AnyReleased());
}

TEST(InputTest, AnyReleasedIsTheEndOfATapAClickOrAKeyPress) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to plain function pointers, so each case can carry its own
    // events.
    void (*feed)(Input&);
    // A release fed together with its press shows one frame later, hence the second frame. Cases
    // without a release stay false throughout.
    bool releasedInSecondFrame;
  } cases[] = {
      {"tap",
       [](Input& in) {
         in.FeedTouch(3, TouchPhase::Began, {1, 1}), in.FeedTouch(3, TouchPhase::Ended, {1, 1});
       },
       true},
      {"click", [](Input& in) { in.FeedMouseButton(kMouseRight, true), in.FeedMouseButton(kMouseRight, false); }, true},
      {"key", [](Input& in) { in.FeedKey(Key::Space, true), in.FeedKey(Key::Space, false); }, true},
      {"finger held",
       [](Input& in) {
         in.FeedTouch(0, TouchPhase::Began, {1, 1});
       },
       false},
      {"button held", [](Input& in) { in.FeedMouseButton(kMouseLeft, true); }, false},
      {"mouse moved",
       [](Input& in) {
         in.FeedMouseMove({4, 4});
       },
       false},
  };
  for (const Case& c : cases) {
    Input input;
    c.feed(input);
    input.Latch();
    EXPECT_FALSE(input.AnyReleased()) << c.what << ": a press is not yet a release";
    input.Latch();
    EXPECT_EQ(input.AnyReleased(), c.releasedInSecondFrame) << c.what;
    input.Latch();
    EXPECT_FALSE(input.AnyReleased()) << c.what << ": one frame only";
  }
}

struct OverUI {
  // Says yes to one id only, which shows that the id asked about reaches the provider.
  bool Answer(int id) { return id == 2; }
};

TEST(InputTest, PointerOverUIAsksTheProvider) {
  Input input;
  // With no provider set, no pointer is over the UI.
  EXPECT_FALSE(input.IsPointerOverUI(2));
  OverUI ui;
  input.SetPointerOverUIProvider(Input::PointerOverUIProvider::Bind<&OverUI::Answer>(&ui));
  EXPECT_TRUE(input.IsPointerOverUI(2));
  EXPECT_FALSE(input.IsPointerOverUI(kMousePointerId));
}

TEST(ScriptedInputTest, FingerStrokeMovesInEqualSteps) {
  Input input;
  ScriptedInput script;
  // Finger 4 goes from x = 0 to 40 in 4 steps, after a delay of 1 frame. Each step is 40 / 4 = 10,
  // and four steps make five frames with a touch, counting the starting point.
  script.FingerStroke(4, {0, 0}, {40, 0}, 4, 1);
  script.FeedFrame(input);
  input.Latch();
  EXPECT_EQ(input.TouchCount(), 0);  // delayed by one frame

  const float expected[] = {0, 10, 20, 30, 40};
  for (float x : expected) {
    script.FeedFrame(input);
    input.Latch();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position.x, x);
  }
  // The end point and the Ended phase share the last frame, and the script then has nothing left
  // to feed.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(script.Idle());
}

TEST(ScriptedInputTest, MouseStrokeHoldsTheButtonAlongTheWay) {
  Input input;
  ScriptedInput script;
  script.MouseStroke({0, 0}, {20, 0}, 2);
  std::vector<std::pair<bool, float>> seen;
  for (int i = 0; i < 4; ++i) {
    script.FeedFrame(input);
    input.Latch();
    seen.emplace_back(input.GetMouseButton(kMouseLeft), input.MousePosition().x);
  }
  // Two steps of 20 / 2 = 10 take three frames with the button down. The release shows in a fourth
  // frame at the same place, whereas a finger stroke ends in the frame that reaches its end point.
  const std::vector<std::pair<bool, float>> expected{{true, 0}, {true, 10}, {true, 20}, {false, 20}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace platform::input
