#include "Quendrix/Scripts/Audio/MusicManager.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "platform/audio/AudioSource.h"

namespace Quendrix::Audio {

void MusicManager::ToggleMusic() {
  if (_music && MusicOn) _music->SetVolume(MusicOn->On() ? 1.0f : 0.0f);
}

void MusicManager::OnFirstFrame() {
  ToggleMusic();
  if (_music) _music->OnSourceDestroyed.Add<&MusicManager::MusicDestroyed>(this);
  if (MusicOn) MusicOn->OnChanged.Add<&MusicManager::ToggleMusic>(this);
  _subscribed = true;
}

void MusicManager::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (_music) _music->OnSourceDestroyed.Remove<&MusicManager::MusicDestroyed>(this);
  if (MusicOn) MusicOn->OnChanged.Remove<&MusicManager::ToggleMusic>(this);
}

}  // namespace Quendrix::Audio
