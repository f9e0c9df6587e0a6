/*
 * Passes each call on to every gore piece in the list, whose entries must not be null.
 */
#include "Scripts/DismemberDoll/CutParts.h"

#include "Scripts/DismemberDoll/CutPart.h"

namespace Quendrix::DismemberDoll {

void CutParts::PopParts(platform::core::Vec3 direction, const platform::scene::Transform& trans) {
  float sign = -1;
  for (CutPart* part : _parts) {
    part->Pop(direction, trans);
    // Flips x after every odd piece: starting at -0.3, the pieces get -0.3, 0.3, 0.3, -0.3, -0.3.
    direction.x *= sign;
    sign = -sign;
  }
}

void CutParts::ResetParts() {
  for (CutPart* part : _parts) part->ResetPart();
}

void CutParts::EnableGravity(bool enable) {
  for (CutPart* part : _parts) part->EnableGravity(enable);
}

}  // namespace Quendrix::DismemberDoll
