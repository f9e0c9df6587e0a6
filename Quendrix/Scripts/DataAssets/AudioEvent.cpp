/*
 * Sends a play request on in two steps: the event's listeners respond first, then the OnPlay
 * subscribers are asked to start the sound. The sound test bypasses both and goes to the audio
 * system directly.
 */
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"

namespace Quendrix::DataAssets {

int32_t AudioEvent::Play() {
  Raise();
  // Comes after the raise, so listeners respond even when no sound manager has subscribed.
  if (OnPlay.Empty()) return -1;
  return OnPlay.Invoke(this);
}

float AudioEvent::GetPitch() const {
  if (!RandomPitchOffset) return Pitch;
  // Draws from the shared generator, so each call with the offset on advances it, unlike a slot's
  // start, which uses the generator passed to it.
  return Pitch + platform::core::Random::Shared().Range(-PitchMaxOffset, PitchMaxOffset);
}

void AudioEvent::Test() {
  auto* audio = GetEngine() ? GetEngine()->Get<platform::audio::AudioSystem>() : nullptr;
  if (!Clip || !audio) {
    platform::core::Log::Write(Clip ? "Sound test: the engine has no audio system" : "Sound test: no clip");
    return;
  }
  if (!audio->PlayClipAtPoint(Clip, platform::core::Vec3(0, 0, 0)))
    platform::core::Log::Write("Sound test: every one-shot voice is busy");
}

}  // namespace Quendrix::DataAssets
