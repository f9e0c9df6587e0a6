/*
 * Turns a millisecond variable into text for two labels. The first frame subscribes Write to the
 * variable's changes and also calls it once, so the labels are filled before any change arrives.
 */
#include "Scripts/Hacklands/ClockText.h"

#include <algorithm>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/core/Format.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

namespace {
using Callback = platform::core::Delegate<void()>;
}

void ClockText::Format(int milliseconds, std::string& minutesSeconds, std::string& tenths) {
  // Clamped before the divisions, since / and % keep a minus sign.
  const int ms = std::max(milliseconds, 0);
  // Units are cut, not rounded: 125,990 ms gives "02:05" and ".9".
  platform::core::FormatTo(minutesSeconds, "{0:D2}:{1:D2}", ms / 60000, (ms % 60000) / 1000);
  platform::core::FormatTo(tenths, ".{0}", (ms % 1000) / 100);
}

void ClockText::OnFirstFrame() {
  // Room for the longest texts up front: the clock changes every frame of a timed game.
  _minutesSecondsText.reserve(16);
  _tenthsText.reserve(4);
  if (_milliseconds) _subscription = _milliseconds->OnChanged.Subscribe(Callback::Bind<&ClockText::Write>(this));
  Write();
}

void ClockText::Write() {
  Format(_milliseconds ? _milliseconds->Value() : 0, _minutesSecondsText, _tenthsText);
  if (_minutesSeconds) _minutesSeconds->SetText(_minutesSecondsText);
  if (_tenths) _tenths->SetText(_tenthsText);
}

}  // namespace Hacklands
