/*
 * Redraws a row of bullet slots whenever the shared bullet count changes.
 */
#include "Scripts/Hacklands/PowerUp/BulletsLeftUI.h"

#include <algorithm>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/ui/Image.h"

namespace Hacklands {

void BulletsLeftUI::OnFirstFrame() {
  // An active subscription ends a repeated call here, so the handler is not added twice.
  if (!_bulletsLeft || _subscription.Active()) return;
  _subscription = _bulletsLeft->OnChanged.Subscribe<&BulletsLeftUI::Refresh>(this);
  Refresh();
}

void BulletsLeftUI::Refresh() {
  const int n = int(_images.size());
  // With 6 images and 2 bullets, 4 are hidden and indices 4 and 5 show; a count above 6 shows all.
  const int hidden = std::max(n - _bulletsLeft->Value(), 0);
  for (int i = 0; i < n; ++i)
    if (_images[size_t(i)]) _images[size_t(i)]->SetEnabled(i >= hidden);
}

}  // namespace Hacklands
