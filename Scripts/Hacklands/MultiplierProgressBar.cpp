#include "Scripts/Hacklands/MultiplierProgressBar.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/scene/Links.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Hacklands {

namespace {
using Callback = platform::core::Delegate<void()>;
}

void MultiplierProgressBar::OnFirstFrame() {
  const auto update = Callback::Bind<&MultiplierProgressBar::UpdateBar>(this);
  _multiplierChanged = _currentMultiplier->OnChanged.Subscribe(update);
  _scoreChanged = _currentScore->OnChanged.Subscribe(update);
  _updateBar = true;
}

float MultiplierProgressBar::Fill(int score, int min, int max) {
  // Equal bounds (no multiplier steps authored) would divide by zero.
  if (max <= min) return 0;
  return float(double(score - min) / double(max - min));
}

void MultiplierProgressBar::OnUpdate() {
  if (!_updateBar) return;
  _updateBar = false;
  _image->Type = platform::ui::ImageType::Filled;
  _image->Method = platform::ui::FillMethod::Horizontal;
  _image->SetFillAmount(Fill(_currentScore->Value(), _min->Value(), _max->Value()));
  _multiplierText->SetEnabled(_currentMultiplier->Value() != 1);
}

void MultiplierProgressBar::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_image", _image);
  links.Required("_min", _min);
  links.Required("_max", _max);
  links.Required("_currentScore", _currentScore);
  links.Required("_currentMultiplier", _currentMultiplier);
  links.Required("_multiplierText", _multiplierText);
}

}  // namespace Hacklands
