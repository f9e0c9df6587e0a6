#pragma once
// The game scene's effects and HUD feedback, built in code: the blood splats
// with their pool, the blade's flash, the HUD message slots, the multiplier
// bar and the templates of the score and time floaters. The game scene's
// builder places them and wires what belongs to the rest of the game (the
// slice event's listener to AddSplat, the moans' events to the moaners).
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform::render {
class Font;
class FontMaterial;
class Sprite;
}  // namespace platform::render
namespace platform::scene {
class AssetRegistry;
class ObjectTemplate;
class Scene;
class Transform;
}  // namespace platform::scene
namespace Quendrix::DataAssets {
class AudioEvent;
class GameEvent;
class PrefsToggle;
class TextItem;
}  // namespace Quendrix::DataAssets
namespace Quendrix::Slicer {
class SliceSegmentVariable;
}
namespace Quendrix::Variables {
class IntVariable;
class TransformVariable;
}  // namespace Quendrix::Variables
namespace Hacklands {
class Moaner;
class MultiplierProgressBar;
class SliceEffect;
class SplatManager;
class UIMessages;
}  // namespace Hacklands

namespace content {

// Pictures and fonts of the effects; made once per run.
struct EffectsLook {
  std::vector<const platform::render::Sprite*> RedSplats;
  std::vector<const platform::render::Sprite*> GreenSplats;
  platform::render::Sprite* Flash = nullptr;
  platform::render::Font* Bold = nullptr;
  platform::render::FontMaterial* Outline = nullptr;
};

// Finds or makes the effects' pictures (read from `assetsFolder`/textures/effects;
// a missing one is reported and drawn as a plain square) and fonts in `assets`.
EffectsLook LoadEffectsLook(platform::scene::AssetRegistry& assets, const std::string& assetsFolder);

// The splat pool (handing its splats out in turn) and the splat manager.
inline constexpr int kSplatPoolSize = 24;
Hacklands::SplatManager& BuildSplats(platform::scene::Scene& scene, const EffectsLook& look,
                                     int poolSize = kSplatPoolSize);

// The flash's sounds are served by a sound manager of its own.
struct SliceEffectSetup {
  Quendrix::Slicer::SliceSegmentVariable* Segment = nullptr;
  Quendrix::DataAssets::AudioEvent* SliceSound = nullptr;
  std::vector<Quendrix::DataAssets::AudioEvent*> GoreSounds;
  Quendrix::DataAssets::PrefsToggle* SoundOn = nullptr;
};
// The blade's swish and the wet hits, from `assetsFolder`/sounds (a missing
// file is reported and stays silent); the segment is left to the caller.
inline constexpr int kGoreSounds = 4;
SliceEffectSetup LoadSliceSounds(platform::scene::AssetRegistry& assets, const std::string& assetsFolder);
Hacklands::SliceEffect& BuildSliceEffect(platform::scene::Scene& scene, const EffectsLook& look,
                                         const SliceEffectSetup& setup);

// Message slots on the canvas under `canvasRoot`, centred at `center` (canvas
// units from the canvas's centre). Each slot's label fits MessageBox at scale
// 1 and grows to MessageEndScale, which stays inside the 540-unit width.
inline constexpr int kMessageSlots = 4;
inline constexpr platform::core::Vec2 kMessageBox{400, 100};
inline constexpr float kMessageStartScale = 0.7f;
inline constexpr float kMessageEndScale = 1.35f;
inline constexpr float kMessageFontSize = 54;
// The smallest size, as a share of the font size, that the longest translations shrink to.
inline constexpr float kMessageMinScale = 0.3f;
Hacklands::UIMessages& BuildHudMessages(platform::scene::Scene& scene, platform::scene::Transform& canvasRoot,
                                        const EffectsLook& look, platform::core::Vec2 center = {0, 140});

struct MultiplierBarSetup {
  Quendrix::Variables::IntVariable* Lower = nullptr;
  Quendrix::Variables::IntVariable* Upper = nullptr;
  Quendrix::Variables::IntVariable* Score = nullptr;
  Quendrix::Variables::IntVariable* Multiplier = nullptr;
  // "x{1}" around the multiplier; found by the builder when absent.
  Quendrix::DataAssets::TextItem* Format = nullptr;
  // Top-centre of the bar, canvas units from the canvas's top-centre.
  platform::core::Vec2 Position{0, -120};
};
inline constexpr platform::core::Vec2 kMultiplierBarSize{300, 18};
Hacklands::MultiplierProgressBar& BuildMultiplierBar(platform::scene::Scene& scene,
                                                     platform::scene::Transform& canvasRoot, const EffectsLook& look,
                                                     const MultiplierBarSetup& setup);

// Templates of the floaters that the score manager instantiates per event;
// they fly to the transform held by `destination` (a point near the HUD's
// score or clock, set by the game scene).
const platform::scene::ObjectTemplate& ScoreFloaterTemplate(platform::scene::AssetRegistry& assets,
                                                            const EffectsLook& look,
                                                            Quendrix::Variables::TransformVariable* destination);
const platform::scene::ObjectTemplate& TimeFloaterTemplate(platform::scene::AssetRegistry& assets,
                                                           const EffectsLook& look,
                                                           Quendrix::Variables::TransformVariable* destination);

// The zombies' moans, from `assetsFolder`/sounds (a missing file is reported
// and stays silent); made once per run.
inline constexpr int kMoanSounds = 5;
std::vector<Quendrix::DataAssets::AudioEvent*> LoadMoanSounds(platform::scene::AssetRegistry& assets,
                                                              const std::string& assetsFolder);

struct MoanerSetup {
  std::vector<Quendrix::DataAssets::AudioEvent*> Sounds;
  // Each starts the moans (a mode's moan event); Stop ends them (leaving the scene).
  std::vector<Quendrix::DataAssets::GameEvent*> Start;
  Quendrix::DataAssets::GameEvent* Stop = nullptr;
  Quendrix::DataAssets::PrefsToggle* SoundOn = nullptr;
};
// A moaner with a sound manager of its own and the listeners that start and stop it.
Hacklands::Moaner& BuildMoaner(platform::scene::Scene& scene, const MoanerSetup& setup);

}  // namespace content
