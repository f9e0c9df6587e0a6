#include "Scripts/Hacklands/PowerUp/PowerUpFill.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/scene/Links.h"
#include "platform/ui/Image.h"

namespace Hacklands {

void PowerUpFill::OnFirstFrame() {
  if (_subscription.Active()) return;
  _subscription = Current()->OnChanged.Subscribe<&PowerUpFill::Refresh>(this);
  Refresh();
}

void PowerUpFill::Refresh() {
  const int full = Full();
  // An authored full amount of 0 would divide by zero.
  _icon->SetFillAmount(full > 0 ? float(Current()->Value()) / float(full) : 0.0f);
}

void PowerUpFill::DeclareLinks(platform::scene::Links& links) const { links.Required("_icon", _icon); }

}  // namespace Hacklands
