#pragma once
// The playback state of one sound: what plays, how, and how far it has got.
// The audio system advances it by real time on every backend, so a headless
// run knows when a sound would have ended exactly as a run with a device does.
#include "platform/core/Math.h"

namespace platform::audio {

class AudioClip;

// The lowest pitch a voice plays at; a pitch of 0 or less would never end a sound.
inline constexpr float kMinPitch = 0.01f;

struct Voice {
  enum class State { Stopped, Delayed, Playing };

  const AudioClip* clip = nullptr;
  bool loop = false;
  float pitch = 1;
  float volume = 1;
  bool mute = false;
  // Positional voices are heard from `position`; the others sit at the listener.
  bool spatial = false;
  core::Vec3 position{0, 0, 0};

  State state = State::Stopped;
  double delayLeft = 0;  // seconds of real time before a delayed voice starts
  double time = 0;       // seconds into the clip
  int channel = -1;      // backend channel while audible, -1 otherwise
  bool dirty = false;    // settings changed since they were last handed to the backend
  int activeIndex = -1;  // slot in the audio system's list of active voices
};

}  // namespace platform::audio
