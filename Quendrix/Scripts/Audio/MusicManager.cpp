#include "Quendrix/Scripts/Audio/MusicManager.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Links.h"

namespace Quendrix::Audio {

void MusicManager::ToggleMusic() {
  if (_music) _music->SetVolume(MusicOn->On() ? 1.0f : 0.0f);
}

void MusicManager::OnFirstFrame() {
  ToggleMusic();
  if (_music) _music->OnSourceDestroyed.Add<&MusicManager::MusicDestroyed>(this);
  MusicOn->OnChanged.Add<&MusicManager::ToggleMusic>(this);
  _subscribed = true;
}

void MusicManager::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (_music) _music->OnSourceDestroyed.Remove<&MusicManager::MusicDestroyed>(this);
  MusicOn->OnChanged.Remove<&MusicManager::ToggleMusic>(this);
}

void MusicManager::DeclareLinks(platform::scene::Links& links) const { links.Required("MusicOn", MusicOn); }

}  // namespace Quendrix::Audio
