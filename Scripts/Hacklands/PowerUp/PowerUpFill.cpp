#include "Scripts/Hacklands/PowerUp/PowerUpFill.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/ui/Image.h"

namespace Hacklands {

void PowerUpFill::OnFirstFrame() {
  if (!Current() || _subscription.Active()) return;
  _subscription = Current()->OnChanged.Subscribe<&PowerUpFill::Refresh>(this);
  Refresh();
}

void PowerUpFill::Refresh() {
  if (!_icon) return;
  const int full = Full();
  // An authored full amount of 0 would divide by zero.
  _icon->SetFillAmount(full > 0 ? float(Current()->Value()) / float(full) : 0.0f);
}

}  // namespace Hacklands
