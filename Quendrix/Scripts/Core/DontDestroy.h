#pragma once
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Core {

// Keeps the first scene object that carries it alive across scene loads;
// later carriers go with their scenes. The kept instance frees its place when
// it is destroyed (at the end of the run), so no later run sees a dead one.
class DontDestroy : public platform::scene::SceneComponent {
 public:
  static DontDestroy* Instance() { return _this; }

  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  static inline DontDestroy* _this = nullptr;
};

}  // namespace Quendrix::Core
