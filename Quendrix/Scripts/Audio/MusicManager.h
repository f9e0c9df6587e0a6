#pragma once
// Mutes or unmutes the music source by the music setting: volume 1 when on,
// 0 when off. The music keeps playing while muted. It applies the setting on
// its first frame and on every change, until it or the source goes.
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::audio {
class AudioSource;
}

namespace Quendrix::DataAssets {
class PrefsToggle;
}

namespace Quendrix::Audio {

class MusicManager : public platform::scene::SceneComponent {
 public:
  // Authored.
  DataAssets::PrefsToggle* MusicOn = nullptr;
  void SetMusic(platform::audio::AudioSource* music) { _music = music; }

  void ToggleMusic();

  void OnFirstFrame() override;

 private:
  void MusicDestroyed(platform::audio::AudioSource*) { _music = nullptr; }

  platform::audio::AudioSource* _music = nullptr;
  platform::core::Subscription _musicDestroyed;
  platform::core::Subscription _musicOnChanged;
};

}  // namespace Quendrix::Audio
