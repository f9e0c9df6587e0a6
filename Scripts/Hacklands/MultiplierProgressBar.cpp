/*
 * Keeps a fill bar and a multiplier label in step with shared variables. Changes to the score or
 * multiplier only mark the bar as stale, and OnUpdate does the drawing.
 */
#include "Scripts/Hacklands/MultiplierProgressBar.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

namespace {
using Callback = platform::core::Delegate<void()>;
}

void MultiplierProgressBar::OnFirstFrame() {
  const auto update = Callback::Bind<&MultiplierProgressBar::UpdateBar>(this);
  if (_currentMultiplier) _multiplierChanged = _currentMultiplier->OnChanged.Subscribe(update);
  if (_currentScore) _scoreChanged = _currentScore->OnChanged.Subscribe(update);
  // Requests the first drawing, so the bar is right before any variable changes.
  _updateBar = true;
}

float MultiplierProgressBar::Fill(int score, int min, int max) {
  // Equal bounds (no multiplier steps authored) would divide by zero.
  if (max <= min) return 0;
  // With bounds 100 and 300, a score of 150 gives 50 / 200 = 0.25. The result is not clamped here.
  return float(double(score - min) / double(max - min));
}

void MultiplierProgressBar::OnUpdate() {
  if (!_updateBar) return;
  // Several changes between two updates cost a single redraw.
  _updateBar = false;
  if (_image && _min && _max && _currentScore) {
    _image->Type = platform::ui::ImageType::Filled;
    _image->Method = platform::ui::FillMethod::Horizontal;
    _image->SetFillAmount(Fill(_currentScore->Value(), _min->Value(), _max->Value()));
  }
  if (_multiplierText && _currentMultiplier) _multiplierText->SetEnabled(_currentMultiplier->Value() != 1);
}

}  // namespace Hacklands
