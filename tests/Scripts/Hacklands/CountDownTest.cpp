/*
 * Runs a countdown from 3 on game times chosen by the test and compares the label and the returned
 * result after each step. The times are absolute, so no real time has to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Hacklands/CountDown.h"
#include "Scripts/Hacklands/UIMessage.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Begun at t = 10 with 3: what each step at these game times shows, and whether it has finished.
TEST(CountDownTest, ShowsThreeTwoOneOneSecondApartAndFinishesASecondAfterTheOne) {
  testing_support::HeadlessWorld world;
  auto& slotObject = world.Create("Slot");
  auto& label = slotObject.AddComponent<platform::ui::TextLabel>();
  auto& slot = slotObject.AddComponent<Hacklands::UIMessage>();
  slot._uiText = &label;
  auto& messages = world.Create("Messages").AddComponent<Hacklands::UIMessages>();
  messages._messages = {&slot};

  struct Step {
    double at;
    const char* shown;  // the label's text after the step
    bool finished;
  };
  // The first second shows nothing. Then 3 appears at 10 + 1, 2 at 12 and 1 at 13, and the end
  // comes at 14. The 1 stays on the label, and later steps go on returning true.
  const std::vector<Step> steps = {
      {10.5, "", false},  {11.0, "3", false},  {11.9, "3", false}, {12.0, "2", false},
      {13.0, "1", false}, {13.99, "1", false}, {14.0, "1", true},  {20.0, "1", true},
  };
  Hacklands::CountDown countDown;
  countDown.Begin(3, &messages, 10.0);
  for (const Step& s : steps) {
    EXPECT_EQ(countDown.Step(s.at), s.finished) << "at " << s.at;
    EXPECT_EQ(label.Text(), s.shown) << "at " << s.at;
  }
}

}  // namespace
