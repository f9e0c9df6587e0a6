/*
 * Hands the object's position to the audio system on each update; without an AudioSystem it does
 * nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"

namespace platform::audio {

void AudioListener::OnUpdate() {
  if (AudioSystem* system = GetEngine().Get<AudioSystem>()) system->SetListenerPosition(GetTransform().Position());
}

}  // namespace platform::audio
