#pragma once
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/PowerUp/PowerUpFill.h"

namespace Hacklands {

// The slow motion left as the fill of its HUD icon.
class UISloMo : public PowerUpFill {
 public:
  Quendrix::Variables::IntVariable* _timeLeft = nullptr;
  Quendrix::Variables::IntVariable* _startTime = nullptr;

 protected:
  Quendrix::Variables::IntVariable* Current() const override { return _timeLeft; }
  int Full() const override { return _startTime ? _startTime->Value() : 0; }
};

}  // namespace Hacklands
