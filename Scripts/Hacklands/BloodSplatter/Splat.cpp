/*
 * Shows and hides one pooled splat. Set gives it a picture, drag and size but no position, which
 * the caller has to write; Recycle hides it until the next Set.
 */
#include "Scripts/Hacklands/BloodSplatter/Splat.h"

#include "platform/core/Random.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void Splat::Recycle() {
  // Before Initialize there is no pool root, and the splat is hidden where it is.
  if (_poolRoot) GetTransform().SetPosition(_poolRoot->Position());
  _renderer->SetEnabled(false);
}

void Splat::Set(const platform::render::Sprite* sprite) {
  auto& random = platform::core::Random::Shared();
  _renderer->SetSprite(sprite);
  _renderer->SetEnabled(true);
  const float drag = random.Range(30.0f, 50.0f);
  _body->SetDrag(drag);
  // One factor serves x and y, so the picture keeps its proportions: 0.5 halves it, 2 doubles it.
  const float k = random.Range(0.5f, 2.0f);
  GetTransform().SetLocalScale({k, k, 1});
}

void Splat::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_body", _body);
  links.Required("_renderer", _renderer);
  // (_poolRoot is no link: the pool hands it over in Initialize.)
}

}  // namespace Hacklands
