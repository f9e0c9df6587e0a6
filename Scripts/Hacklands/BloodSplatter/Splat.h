#pragma once
#include "Quendrix/Scripts/Pooling/IPoolObject.h"
#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class RigidBody;
}
namespace platform::render {
class Sprite;
class SpriteRenderer;
}  // namespace platform::render

namespace Hacklands {

// One blood splat: a sprite on a heavily dragged body, so it runs slowly down
// the view. Splats come from a pool that hands them out in turn and never
// take themselves back: the oldest splat is the one reused.
class Splat : public platform::scene::SceneComponent, public Quendrix::Pooling::IPoolObject {
 public:
  platform::physics::RigidBody* _body = nullptr;
  platform::render::SpriteRenderer* _renderer = nullptr;
  platform::scene::Transform* _poolRoot = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void Initialize(platform::scene::Transform* poolRoot) override { _poolRoot = poolRoot; }
  // Parks the splat at the pool root, hidden.
  void Recycle() override;
  // Shows `sprite` with a random drag in [30, 50] and a random size in [0.5, 2].
  void Set(const platform::render::Sprite* sprite);
};

}  // namespace Hacklands
