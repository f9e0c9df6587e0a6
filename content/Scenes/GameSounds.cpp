/*
 * Loads the game's sound effects into the asset registry, hands a list of them to a scene's sound
 * manager and starts the looping music. Effects and music are both registered by name, so building
 * another scene reuses what is there. The sound manager is made anew for each scene that asks for
 * one, while the music object is made once and outlives its scene.
 */
#include "content/Scenes/GameSounds.h"

#include <filesystem>

#include "Quendrix/Scripts/Audio/MusicManager.h"
#include "Quendrix/Scripts/Audio/SoundManager.h"
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace content {

namespace {

Quendrix::DataAssets::AudioEvent* Load(platform::scene::AssetRegistry& assets, const std::string& folder,
                                       const std::string& file, float volume) {
  const std::string name = "sounds/" + file;
  // The name is the key, "sounds/perfect.wav" for example, with its clip beside it as
  // "sounds/perfect.wav.clip". The file is read on the first request only; a later call gets the
  // same event, and its volume argument has no effect.
  return &assets.FindOrCreate<Quendrix::DataAssets::AudioEvent>(name, [&]() -> Quendrix::DataAssets::AudioEvent& {
    auto& clip = assets.Create<platform::audio::AudioClip>(name + ".clip");
    clip.LoadWav((std::filesystem::path(folder) / "sounds" / file).string());
    auto& sound = assets.Create<Quendrix::DataAssets::AudioEvent>(name);
    sound.Clip = &clip;
    sound.Volume = volume;
    return sound;
  });
}

}  // namespace

std::vector<GameSounds::Sound> GameSounds::All() const {
  // The game scene gives its sound manager exactly this list, so a new effect has to be added here
  // as well as loaded below.
  return {GameOver, HeadShot, Perfect, MultiplierUp, MultiplierReset, ExtraTime, PowerUp, GunShot};
}

GameSounds LoadGameSounds(platform::scene::AssetRegistry& assets, const std::string& assetsFolder) {
  GameSounds s;
  s.GameOver = Load(assets, assetsFolder, "game_over.wav", 1);
  s.HeadShot = Load(assets, assetsFolder, "headshot.wav", 0.9f);
  s.Perfect = Load(assets, assetsFolder, "perfect.wav", 0.9f);
  s.MultiplierUp = Load(assets, assetsFolder, "multiplier_up.wav", 0.8f);
  s.MultiplierReset = Load(assets, assetsFolder, "multiplier_reset.wav", 0.8f);
  s.ExtraTime = Load(assets, assetsFolder, "time_bonus.wav", 0.8f);
  s.PowerUp = Load(assets, assetsFolder, "powerup.wav", 0.9f);
  s.GunShot = Load(assets, assetsFolder, "gun_shot.wav", 0.9f);
  return s;
}

void AddSoundManager(platform::scene::Scene& scene, std::vector<Quendrix::DataAssets::AudioEvent*> sounds,
                     Quendrix::DataAssets::PrefsToggle* soundOn) {
  auto& manager = scene.CreateObject("GameSounds").AddComponent<Quendrix::Audio::SoundManager>();
  manager.SoundOn = soundOn;
  manager.MaxAudioSlots = 8;
  // The list was taken by value, so it can be moved on without touching the caller's.
  manager.SetAudioEvents(std::move(sounds));
  manager.SetEvents();
}

void StartMusic(platform::scene::Scene& scene, const std::string& assetsFolder,
                Quendrix::DataAssets::PrefsToggle* musicOn) {
  auto& assets = scene.GetEngine().Assets();
  // The registered clip doubles as the mark that music was started. On later calls nothing is made
  // and the given setting is not looked at.
  if (assets.Find<platform::audio::AudioClip>("music/loop")) return;  // already playing from an earlier scene
  auto& clip = assets.Create<platform::audio::AudioClip>("music/loop");
  clip.LoadWav((std::filesystem::path(assetsFolder) / "sounds" / "music_loop.wav").string());
  auto& object = scene.CreateObject("Music");
  auto& source = object.AddComponent<platform::audio::AudioSource>();
  source.SetClip(&clip);
  source.SetLoop(true);
  // Not placed in the world, so it sounds the same wherever the camera is.
  source.SetSpatial(false);
  source.Play();
  auto& music = object.AddComponent<Quendrix::Audio::MusicManager>();
  music.MusicOn = musicOn;
  music.SetMusic(&source);
  // Without this the music would end with the scene that started it, and the check above would
  // stop any later scene from starting it again.
  scene.GetEngine().Scenes().KeepAcrossLoads(object);
}

}  // namespace content
