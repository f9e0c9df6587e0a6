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
  if (_music) _musicDestroyed = _music->OnSourceDestroyed.Subscribe<&MusicManager::MusicDestroyed>(this);
  _musicOnChanged = MusicOn->OnChanged.Subscribe<&MusicManager::ToggleMusic>(this);
}

void MusicManager::DeclareLinks(platform::scene::Links& links) const { links.Required("MusicOn", MusicOn); }

}  // namespace Quendrix::Audio
