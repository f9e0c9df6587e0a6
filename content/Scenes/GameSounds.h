#pragma once
// The game's sounds outside the effects: scoring, game over, power-ups and
// the music. Sound events are made once per run from the WAV files of the
// assets folder (a missing file is reported and stays silent); each scene
// serves them with a sound manager of its own, and the music plays on one
// source kept across scene loads.
#include <string>
#include <vector>

namespace platform::scene {
class AssetRegistry;
class Scene;
}  // namespace platform::scene
namespace Quendrix::DataAssets {
class AudioEvent;
class PrefsToggle;
}  // namespace Quendrix::DataAssets

namespace content {

struct GameSounds {
  using Sound = Quendrix::DataAssets::AudioEvent*;
  Sound GameOver = nullptr, HeadShot = nullptr, Perfect = nullptr, MultiplierUp = nullptr, MultiplierReset = nullptr,
        ExtraTime = nullptr, PowerUp = nullptr, GunShot = nullptr;
  std::vector<Sound> All() const;
};

GameSounds LoadGameSounds(platform::scene::AssetRegistry& assets, const std::string& assetsFolder);

// A sound manager in `scene` that plays `sounds` while `soundOn` is on.
void AddSoundManager(platform::scene::Scene& scene, std::vector<Quendrix::DataAssets::AudioEvent*> sounds,
                     Quendrix::DataAssets::PrefsToggle* soundOn);

// The music loop, started once and kept playing across scene loads while `musicOn` is on.
void StartMusic(platform::scene::Scene& scene, const std::string& assetsFolder,
                Quendrix::DataAssets::PrefsToggle* musicOn);

}  // namespace content
