/*
 * Turns the music setting into a volume, once at the start and then through a subscription to the
 * setting's changes.
 */
#include "Quendrix/Scripts/Audio/MusicManager.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "platform/audio/AudioSource.h"

namespace Quendrix::Audio {

void MusicManager::ToggleMusic() {
  if (_music && MusicOn) _music->SetVolume(MusicOn->On() ? 1.0f : 0.0f);
}

void MusicManager::OnFirstFrame() {
  ToggleMusic();
  // Clears the pointer when the source is destroyed, so a later toggle does nothing.
  if (_music) _musicDestroyed = _music->OnSourceDestroyed.Subscribe<&MusicManager::MusicDestroyed>(this);
  if (MusicOn) _musicOnChanged = MusicOn->OnChanged.Subscribe<&MusicManager::ToggleMusic>(this);
}

}  // namespace Quendrix::Audio
