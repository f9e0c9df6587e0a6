#pragma once
// Puts the audio system's listener where its object is, every frame; it
// belongs on the camera.
#include "platform/scene/SceneComponent.h"

namespace platform::audio {

class AudioListener : public scene::SceneComponent {
 public:
  void OnUpdate() override;
};

}  // namespace platform::audio
