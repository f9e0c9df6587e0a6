/*
 * Gives its base class the time left as the current amount and the start time as the full amount,
 * both from linked variables, so the fill is their ratio to work out there.
 */
#pragma once
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/PowerUp/PowerUpFill.h"
#include "platform/scene/Links.h"

namespace Hacklands {

// The slow motion left as the fill of its HUD icon.
class UISloMo : public PowerUpFill {
 public:
  Quendrix::Variables::IntVariable* _timeLeft = nullptr;
  Quendrix::Variables::IntVariable* _startTime = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override {
    PowerUpFill::DeclareLinks(links);
    links.Required("_timeLeft", _timeLeft);
    links.Required("_startTime", _startTime);
  }

 protected:
  Quendrix::Variables::IntVariable* Current() const override { return _timeLeft; }
  // Read at each call, so a changed start time counts at once.
  int Full() const override { return _startTime->Value(); }
};

}  // namespace Hacklands
