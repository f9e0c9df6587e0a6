#pragma once
#include <cstdint>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Variables {

// Frame behaviour shared by the copy components: Refresh() once on the first
// frame, then once per later frame while _continous is set.
class CopyComponent : public platform::scene::SceneComponent {
 public:
  bool _continous = false;

  virtual void Refresh() = 0;

  void OnFirstFrame() override {
    _firstFrame = GetEngine().Time().FrameCount();
    Refresh();
  }
  void OnUpdate() override {
    if (_continous && GetEngine().Time().FrameCount() != _firstFrame) Refresh();
  }

 private:
  uint64_t _firstFrame = 0;
};

}  // namespace Quendrix::Variables
