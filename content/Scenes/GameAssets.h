#pragma once
// The run-wide content every scene builder refers to: the saved record and
// its settings, the high scores, the menus' look and identifiers, the
// statistics, the leaderboards, the game modes and the current-mode
// reference with its live counters. Made once by InstallGame and kept in
// the asset registry for the run.
#include <string>
#include <string_view>
#include <vector>

#include "content/Effects.h"
#include "content/Menus.h"
#include "content/Props.h"
#include "content/Scenes/GameSounds.h"
#include "content/ZombieRig.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {
class GameEvent;
class PrefsToggle;
}  // namespace Quendrix::DataAssets
namespace Quendrix::Slicer {
class SlicePlane;
class SliceSegmentVariable;
}  // namespace Quendrix::Slicer
namespace Quendrix::Variables {
class BoolVariable;
class FloatVariable;
class TransformVariable;
}  // namespace Quendrix::Variables
namespace Hacklands {
class GameMode;
class Leaderboards;
class SliceStats;
}  // namespace Hacklands

namespace content {

class GameRecorder;
class PlayLog;

// The slicing of the game scene: one slice plane per input (the mouse and two
// fingers) sharing the blade's radius, which the cleaver widens.
struct SliceAssets {
  Quendrix::Slicer::SlicePlane* Planes[3] = {};
  Quendrix::Slicer::SliceSegmentVariable* CurrentSlice = nullptr;
  Quendrix::Variables::BoolVariable* TouchDown = nullptr;
  Quendrix::Variables::BoolVariable* WithRadius = nullptr;
  Quendrix::Variables::FloatVariable* Radius = nullptr;
  Quendrix::Variables::FloatVariable* InitialRadius = nullptr;
};

class GameAssets : public platform::scene::DataAsset {
 public:
  static constexpr const char* kName = "GameAssets";

  std::string AssetsFolder;
  MenuLook Look;
  // Everything the menus of both scenes refer to; the game scene fills its own copy further.
  MenuSetup Menus;
  Hacklands::Persistence* Store = nullptr;
  Quendrix::DataAssets::PrefsToggle* Sound = nullptr;
  Quendrix::DataAssets::PrefsToggle* Music = nullptr;
  Quendrix::DataAssets::PrefsToggle* Blood = nullptr;
  Quendrix::DataAssets::PrefsToggle* BloodShown = nullptr;
  Quendrix::DataAssets::PrefsToggle* Flashes = nullptr;
  // The high score of each mode of the mode table (Menus.Modes), at the mode's position.
  std::vector<Quendrix::Variables::IntVariable*> HighScores;
  Hacklands::Leaderboards* Leaderboards = nullptr;
  Hacklands::SliceStats* Stats = nullptr;
  // The mode of each entry of the mode table, at its position; none where the rules left it out.
  std::vector<Hacklands::GameMode*> Modes;
  Hacklands::GameModeReference* CurrentMode = nullptr;
  Quendrix::Variables::IntVariable* Lives = nullptr;
  Quendrix::Variables::IntVariable* TimeLeft = nullptr;
  ZombieLayers Layers;
  PropSet Props;
  SliceAssets Slice;
  Quendrix::DataAssets::GameEvent* StopMoanSounds = nullptr;
  Quendrix::DataAssets::GameEvent* StopClownSounds = nullptr;
  PlayLog* Log = nullptr;
  GameRecorder* Recorder = nullptr;
  EffectsLook Effects;
  Quendrix::Variables::TransformVariable* FloaterTarget = nullptr;
  const platform::scene::ObjectTemplate* ScoreFloater = nullptr;
  const platform::scene::ObjectTemplate* TimeFloater = nullptr;
  GameSounds Sounds;
  SliceEffectSetup SliceSounds;  // the flash's sounds; its segment is the scene's
  std::vector<Quendrix::DataAssets::AudioEvent*> Moans;

  // The mode of the table named `name`, or none.
  Hacklands::GameMode* Mode(std::string_view name) const;
};

}  // namespace content
