#pragma once
#include <string>

#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class TextLabel;
}
namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

// Shows a time in milliseconds as minutes and seconds ("00:58") in one label
// and the tenths (".5") in a second, smaller one beside it, so the time left
// cannot be read as a clock's hours, minutes and seconds. Rewrites both
// whenever the time changes.
class ClockText : public platform::scene::SceneComponent {
 public:
  // Authored.
  Quendrix::Variables::IntVariable* _milliseconds = nullptr;
  platform::ui::TextLabel* _minutesSeconds = nullptr;
  platform::ui::TextLabel* _tenths = nullptr;

  // "00:58" and ".5" for 58,512 ms; the minutes are not limited to 59, a negative time shows as zero.
  static void Format(int milliseconds, std::string& minutesSeconds, std::string& tenths);

  void OnFirstFrame() override;

 private:
  void Write();

  platform::core::Subscription _subscription;
  std::string _minutesSecondsText, _tenthsText;
};

}  // namespace Hacklands
