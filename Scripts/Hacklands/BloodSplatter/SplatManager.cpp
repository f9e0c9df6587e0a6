/*
 * Queues cut positions and turns them into splats at a steady pace. AddSplat appends to the queue,
 * OnUpdate takes the oldest entry each frame, and Place fetches a pooled splat, gives it the next
 * picture and moves it to the position. OnFirstFrame empties the queue and restarts the picture
 * cycle.
 */
#include "Scripts/Hacklands/BloodSplatter/SplatManager.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/BloodSplatter/Splat.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void SplatManager::AddSplat(platform::scene::Object, platform::scene::Object data) {
  if (data.GetKind() == platform::scene::Object::Kind::Vec3) AddSplat(data.AsVec3());
}

void SplatManager::OnFirstFrame() {
  // The red set sets the cycle length for both colours: with 3 red sprites the index runs 0, 1, 2,
  // 0.
  _total = int(_sprites.size());
  _index = 0;
  _splatRequests.clear();
}

void SplatManager::OnUpdate() {
  if (_splatRequests.empty()) return;
  if (Quendrix::DataAssets::OnOrAbsent(_bloodShown)) Place(_splatRequests.front());
  // The request is used up even if Place got no splat, so it is not tried again. Three cuts in one
  // frame take three updates.
  _splatRequests.erase(_splatRequests.begin());
}

void SplatManager::Place(const platform::core::Vec3& p) {
  auto* splat = dynamic_cast<Splat*>(_splats->GetObject());
  // Returning here leaves _index alone, so no picture is skipped.
  if (!splat) return;
  const auto& pictures = Quendrix::DismemberDoll::BodyPart::Green ? _greenSprites : _sprites;
  // A green set shorter than the red one shows no picture rather than reading past its end.
  splat->Set(size_t(_index) < pictures.size() ? pictures[size_t(_index)] : nullptr);
  splat->GetTransform().SetPosition(p);
  if (++_index >= _total) _index = 0;
}

void SplatManager::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_splats", _splats);
  links.Optional("_bloodShown", _bloodShown);  // without the player's setting, blood shows
}

}  // namespace Hacklands
