/*
 * Answers the two questions of its base class, how much there is now and how much is full, from a
 * linked variable and a reference that is read at each call.
 */
#pragma once
#include "Quendrix/Scripts/Variables/References/IntReference.h"
#include "Scripts/Hacklands/PowerUp/PowerUpFill.h"
#include "platform/scene/Links.h"

namespace Hacklands {

// The cleaver's health as the fill of its HUD icon.
class UICleaver : public PowerUpFill {
 public:
  Quendrix::Variables::IntVariable* _current = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override {
    // The base class has links of its own to declare.
    PowerUpFill::DeclareLinks(links);
    links.Required("_current", _current);
  }
  Quendrix::Variables::IntReference _max;

 protected:
  Quendrix::Variables::IntVariable* Current() const override { return _current; }
  int Full() const override { return _max.Value(); }
};

}  // namespace Hacklands
