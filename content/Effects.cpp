/*
 * Loads the pictures, fonts and sounds of the blood, flash, message and moan effects and assembles
 * their scene objects in code. Assets go through the registry's FindOrCreate under fixed names, so
 * the first load under a name makes the asset and later ones get the same one. The Build functions
 * create objects in a scene, add components, wire their fields by hand and return the main
 * component for the caller to connect further. The floater functions return templates instead,
 * whose stored builder creates an object later in whichever scene it is given. An EffectsLook
 * therefore has to be loaded before the builders that take one.
 */
#include "content/Effects.h"

#include <filesystem>
#include <string>

#include "Quendrix/Scripts/Audio/SoundManager.h"
#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Quendrix/Scripts/UI/TmpTextSetter.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/Hacklands/BloodSplatter/Splat.h"
#include "Scripts/Hacklands/BloodSplatter/SplatManager.h"
#include "Scripts/Hacklands/Moaner.h"
#include "Scripts/Hacklands/MultiplierProgressBar.h"
#include "Scripts/Hacklands/Nudge.h"
#include "Scripts/Hacklands/ScoreFloater.h"
#include "Scripts/Hacklands/SliceEffect.h"
#include "Scripts/Hacklands/TimeFloater.h"
#include "Scripts/Hacklands/UIMessage.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "content/Wiring.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Font.h"
#include "platform/render/FontMaterial.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

namespace content {

namespace {

namespace render = platform::render;
namespace ui = platform::ui;
using platform::core::Rgba;
using platform::core::Vec2;
using platform::core::Vec3;
using platform::scene::AssetRegistry;
using platform::scene::ObjectTemplate;
using platform::scene::Scene;
using platform::scene::SceneObject;
using platform::scene::Transform;

// Pictures per colour, numbered from 0: splat_red_0.png to splat_red_3.png, and the same for
// green.
constexpr int kSplatPictures = 4;
// Splat pictures are 128 pixels wide: about 0.8 world units before the splat's own random size.
constexpr float kSplatPixelsPerUnit = 160;
// The splat's picture sits this much nearer the camera than the cut, so it lies over the zombie.
constexpr float kSplatTowardsCamera = 1.0f;
// A smaller number makes a larger picture: 100 pixels span one world unit before the flash's own
// scale is applied.
constexpr float kFlashPixelsPerUnit = 100;
// Pooled splats wait out of sight, far below the field.
constexpr Vec3 kSplatParking{0, -100, 0};

// The registry key is the file name alone, so folder and pixelsPerUnit count only on the first
// load of a file; a later call with another scale gets the sprite as it was first made.
render::Sprite* LoadSprite(AssetRegistry& assets, const std::string& folder, const std::string& file,
                           float pixelsPerUnit) {
  const std::string name = "effects/" + file;
  return &assets.FindOrCreate<render::Sprite>(name, [&]() -> render::Sprite& {
    // The texture is registered under a name of its own, so that it cannot be mistaken for the
    // sprite made from it.
    auto& texture = assets.Create<render::Texture>(name + ".texture");
    texture.LoadPng((std::filesystem::path(folder) / "textures" / "effects" / file).string());
    return assets.Create<render::Sprite>(name, &texture, pixelsPerUnit);
  });
}

// Sound events `stem`1.wav ... `stem`count.wav of the sounds folder, each
// made once per run; a missing file is reported and stays silent.
std::vector<Quendrix::DataAssets::AudioEvent*> LoadSounds(AssetRegistry& assets, const std::string& folder,
                                                          const std::string& stem, int count, float volume) {
  std::vector<Quendrix::DataAssets::AudioEvent*> sounds;
  for (int i = 1; i <= count; ++i) {
    // The number is not padded, so a leading zero belongs to the stem: "moan_0" with a count of 5
    // gives moan_01.wav to moan_05.wav, while a tenth sound would be moan_010.wav.
    const std::string file = stem + std::to_string(i) + ".wav";
    const std::string name = "sounds/" + file;
    sounds.push_back(
        &assets.FindOrCreate<Quendrix::DataAssets::AudioEvent>(name, [&]() -> Quendrix::DataAssets::AudioEvent& {
          auto& clip = assets.Create<platform::audio::AudioClip>(name + ".clip");
          clip.LoadWav((std::filesystem::path(folder) / "sounds" / file).string());
          auto& sound = assets.Create<Quendrix::DataAssets::AudioEvent>(name);
          sound.Clip = &clip;
          // Set only when the event is first made; asking for the same file again with another
          // volume leaves this one in place.
          sound.Volume = volume;
          return sound;
        }));
  }
  return sounds;
}

// A sound manager on `o` serving `sounds`, so that playing them is heard.
Quendrix::Audio::SoundManager& AddSounds(SceneObject& o, std::vector<Quendrix::DataAssets::AudioEvent*> sounds,
                                         Quendrix::DataAssets::PrefsToggle* soundOn, int slots) {
  auto& manager = o.AddComponent<Quendrix::Audio::SoundManager>();
  manager.SoundOn = soundOn;
  manager.MaxAudioSlots = slots;
  // The list came in by value, so moving it out here leaves the caller's own list untouched.
  manager.SetAudioEvents(std::move(sounds));
  manager.SetEvents();
  return manager;
}

// Creates a UI object of fixed size under `parent`. Both anchors are the same point, so the rect
// keeps `size` however large the parent is, and `pos` is measured from that point: anchor {0.5,
// 0.5} counts from the parent's centre, {1, 0.5} from the middle of its right edge.
SceneObject& Rect(Scene& scene, Transform& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<ui::UIRect>();
  rect.AnchorMin = rect.AnchorMax = anchor;
  rect.SizeDelta = size;
  rect.SetAnchoredPosition(pos);
  return o;
}

// Makes the world-space text of the floaters, as a child object of its own so that each text can
// be placed apart from its parent. Sorting order 20 lies between the splats at 10 and the blade's
// flash at 30.
render::TextMesh& WorldText(Scene& scene, Transform& parent, const char* name, const EffectsLook& look, float size,
                            Rgba color) {
  auto& text = scene.CreateObject(name, &parent).AddComponent<render::TextMesh>();
  text.SetFont(look.Bold);
  text.SetFontMaterial(look.Outline);
  text.SetFontSize(size);
  text.SetColor(color);
  text.SetSortingOrder(20);  // over the splats
  return text;
}

}  // namespace

// Fills a look with pointers to assets that the registry holds, so copies of the look share the
// same pictures and fonts. Both splat lists get the same length, with the picture of number i at
// index i.
EffectsLook LoadEffectsLook(AssetRegistry& assets, const std::string& assetsFolder) {
  EffectsLook look;
  for (int i = 0; i < kSplatPictures; ++i) {
    const std::string n = std::to_string(i);
    look.RedSplats.push_back(LoadSprite(assets, assetsFolder, "splat_red_" + n + ".png", kSplatPixelsPerUnit));
    look.GreenSplats.push_back(LoadSprite(assets, assetsFolder, "splat_green_" + n + ".png", kSplatPixelsPerUnit));
  }
  look.Flash = LoadSprite(assets, assetsFolder, "slice_flash.png", kFlashPixelsPerUnit);
  look.Bold = &assets.FindOrCreate<render::Font>("DejaVuSansBold", [&]() -> render::Font& {
    auto& font = assets.Create<render::Font>("DejaVuSansBold");
    font.LoadFromFile(render::Font::DefaultFontPath(true));
    return font;
  });
  look.Outline = &assets.FindOrCreate<render::FontMaterial>("EffectsOutline", [&]() -> render::FontMaterial& {
    auto& m = assets.Create<render::FontMaterial>("EffectsOutline");
    // A wide, near-black rim and a strong drop shadow: messages stay readable on the circus's
    // red and white stripes as well as on the dark graveyard.
    m.OutlineWidth = 0.12f;
    m.OutlineColor = {0.03f, 0.0f, 0.0f, 1};
    m.ShadowColor = {0, 0, 0, 0.85f};
    m.ShadowOffset = {0.05f, -0.08f};
    return m;
  });
  return look;
}

// Wires three separate scene objects: a parking root that holds the waiting splats, the pool that
// makes them from the template, and the manager that takes splats from the pool. The caller gets
// the manager, to connect it to the slices.
Hacklands::SplatManager& BuildSplats(Scene& scene, const EffectsLook& look, int poolSize) {
  AssetRegistry& assets = scene.GetEngine().Assets();
  const ObjectTemplate& splatTemplate = assets.FindOrCreate<ObjectTemplate>("Effects.Splat", [&]() -> ObjectTemplate& {
    // The inner builder captures nothing and works only with the scene passed to it, so the
    // template can outlive both this call and the scene that first asked for it.
    return assets.Create<ObjectTemplate>("Effects.Splat", [](Scene& s) -> SceneObject& {
      SceneObject& o = s.CreateObject("Splat");
      auto& splat = o.AddComponent<Hacklands::Splat>();
      platform::physics::RigidBodySettings body;
      body.mass = 0.05f;
      body.drag = 40;  // parked splats sink as slowly as placed ones run
      splat._body = &o.AddComponent<platform::physics::RigidBody>(body);
      SceneObject& picture = s.CreateObject("Picture", &o.GetTransform());
      // Only the child is shifted towards the camera; the body on the parent stays at the depth of
      // the cut.
      picture.GetTransform().SetLocalPosition({0, 0, -kSplatTowardsCamera});
      splat._renderer = &picture.AddComponent<render::SpriteRenderer>();
      splat._renderer->SetSortingOrder(10);
      // Starts hidden, so a splat that has not been placed yet draws nothing.
      splat._renderer->SetEnabled(false);
      return o;
    });
  });
  SceneObject& root = scene.CreateObject("SplatPoolRoot");
  // The root is parked before the pool is given it, so splats kept under it start out of sight.
  root.GetTransform().SetPosition(kSplatParking);
  auto& pool = scene.CreateObject("SplatPool").AddComponent<Quendrix::Pooling::Pool>();
  pool._poolRoot = &root.GetTransform();
  pool._prefab = &splatTemplate;
  pool._poolSize = poolSize;
  pool._managed = false;
  auto& manager = scene.CreateObject("SplatManager").AddComponent<Hacklands::SplatManager>();
  manager._splats = &pool;
  manager._sprites = look.RedSplats;
  manager._greenSprites = look.GreenSplats;
  return manager;
}

// Puts the effect, the shake and the sounds on a parent object and the flash's sprite on a child.
// The parent can then be placed at a cut while the shake moves only the picture around it.
Hacklands::SliceEffect& BuildSliceEffect(Scene& scene, const EffectsLook& look, const SliceEffectSetup& setup) {
  AssetRegistry& assets = scene.GetEngine().Assets();
  // One material shared by every flash. Additive drawing adds the picture's colour to what lies
  // behind it, so the flash brightens the scene and its black parts stay invisible.
  render::Material& additive = assets.FindOrCreate<render::Material>("Effects.Flash", [&]() -> render::Material& {
    return assets.Create<render::Material>("Effects.Flash", render::ShaderKind::Additive, Rgba{1, 1, 1, 1});
  });
  SceneObject& o = scene.CreateObject("SliceEffect");
  auto& effect = o.AddComponent<Hacklands::SliceEffect>();
  SceneObject& picture = scene.CreateObject("Flash", &o.GetTransform());
  auto& renderer = picture.AddComponent<render::SpriteRenderer>();
  renderer.SetSprite(look.Flash);
  renderer.SetSharedMaterial(&additive);
  renderer.SetSortingOrder(30);
  // Near the camera (the slice's near points), a blade of about a quarter of the view's height.
  picture.GetTransform().SetLocalScale({0.45f, 0.45f, 1});
  auto& nudge = o.AddComponent<Hacklands::Nudge>();
  // The anchor is the parent and the moved object its child, so shaking never shifts the effect's
  // own position.
  nudge._anchor = &o.GetTransform();
  nudge._objectToNudge = &picture.GetTransform();
  nudge._speed = 5;  // the shake is over within the flash's 0.2 s
  effect._renderer = &renderer;
  effect._nudge = &nudge;
  effect._sliceSegment = setup.Segment;
  effect._sliceSound = setup.SliceSound;
  effect._goreSounds = setup.GoreSounds;
  // A copy, because the manager has to serve the slice sound as well as the gore sounds, while the
  // effect keeps its gore list without the slice sound. With all files of LoadSliceSounds that
  // makes 4 + 1 = 5 events sharing 4 slots.
  std::vector<Quendrix::DataAssets::AudioEvent*> sounds = setup.GoreSounds;
  if (setup.SliceSound) sounds.push_back(setup.SliceSound);
  // A setup without any sound gets no manager at all.
  if (!sounds.empty()) AddSounds(o, sounds, setup.SoundOn, 4);
  // The effect is still built and returned without a segment; only the log tells of it.
  if (!setup.Segment) platform::core::Log::Warn("Effects: the slice flash has no slice segment; it never shows");
  return effect;
}

// Builds a box at `center` holding kMessageSlots message slots, all at the same spot and of the
// same size, and hands them to the messages component in the order they were made. Each slot has
// its own label, text setter and message component.
Hacklands::UIMessages& BuildHudMessages(Scene& scene, Transform& canvasRoot, const EffectsLook& look, Vec2 center) {
  SceneObject& o = Rect(scene, canvasRoot, "Messages", {0.5f, 0.5f}, center, kMessageBox);
  auto& messages = o.AddComponent<Hacklands::UIMessages>();
  messages._colors = {{1.0f, 0.86f, 0.2f, 1}, {1.0f, 0.45f, 0.12f, 1}, {0.95f, 0.95f, 0.95f, 1}, {1.0f, 0.3f, 0.3f, 1}};
  for (int i = 0; i < kMessageSlots; ++i) {
    SceneObject& slotObject = Rect(scene, o.GetTransform(), "Message", {0.5f, 0.5f}, {0, 0}, kMessageBox);
    auto& label = slotObject.AddComponent<ui::TextLabel>();
    label.SetFont(look.Bold);
    label.SetFontMaterial(look.Outline);
    // Auto-sizing starts from this size and may go down to 54 * 0.3 = 16.2.
    label.SetFontSize(kMessageFontSize);
    // Long translations shrink to fit the box on their own lines, two-line intro texts too.
    label.SetAutoSize(true, kMessageFontSize * kMessageMinScale, kMessageFontSize);
    label.SetWrap(false);
    label.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
    // Hidden until a message is shown, so the empty slots draw nothing.
    label.SetEnabled(false);
    auto& setter = slotObject.AddComponent<Quendrix::UI::TmpTextSetter>();
    setter._tmpText = &label;
    auto& slot = slotObject.AddComponent<Hacklands::UIMessage>();
    slot._text = &setter;
    slot._uiText = &label;
    // The scale acts on the whole slot: the 400 by 100 box grows from 280 by 70 to 540 by 135.
    slot._startScale = kMessageStartScale;
    slot._endScale = kMessageEndScale;
    slot._speed = 0.8f;  // a message lasts 1.25 s of game time
    messages._messages.push_back(&slot);
  }
  return messages;
}

// Builds a dark backing with a red fill on top and the multiplier's text to the right. The bar
// component gets the variables themselves rather than their present values, so it can follow them
// as the game changes them.
Hacklands::MultiplierProgressBar& BuildMultiplierBar(Scene& scene, Transform& canvasRoot, const EffectsLook& look,
                                                     const MultiplierBarSetup& setup) {
  SceneObject& o = Rect(scene, canvasRoot, "MultiplierBar", {0.5f, 1}, setup.Position, kMultiplierBarSize);
  // Rect placed the bar by its centre. With the pivot moved to the top edge, the position is set
  // again so that it means the bar's top centre: at the default {0, -120} the 18-unit bar reaches
  // from 120 to 138 units below the canvas's top.
  o.GetComponent<ui::UIRect>()->Pivot = {0.5f, 1};
  o.GetComponent<ui::UIRect>()->SetAnchoredPosition(setup.Position);
  auto& back = o.AddComponent<ui::Image>();
  back.SetColor({0.05f, 0.02f, 0.02f, 0.6f});
  // Neither the backing nor the fill takes part in UI hit tests, so the bar does not catch
  // touches.
  back.SetRaycastTarget(false);
  SceneObject& fillObject = scene.CreateObject("Fill", &o.GetTransform());
  fillObject.AddComponent<ui::UIRect>().StretchToParent();
  auto& fill = fillObject.AddComponent<ui::Image>();
  fill.SetColor({0.85f, 0.08f, 0.06f, 1});
  fill.SetRaycastTarget(false);
  // The fill spans the whole backing and shows progress by how much of it is drawn: 0 draws
  // nothing, 0.5 draws 150 of the 300 units.
  fill.Type = ui::ImageType::Filled;
  fill.SetFillAmount(0);

  // Anchored to the bar's right edge and placed by its centre: 44 - 72 / 2 leaves a gap of 8
  // units, and the box ends 80 units past the bar. For a centred bar that is 150 + 80 = 230 units
  // from the middle, inside the 270 of half the canvas width.
  SceneObject& textObject = Rect(scene, o.GetTransform(), "MultiplierText", {1, 0.5f}, {44, 0}, {72, 40});
  auto& text = textObject.AddComponent<ui::TextLabel>();
  text.SetFont(look.Bold);
  text.SetFontMaterial(look.Outline);
  text.SetFontSize(30);
  text.SetColor({1.0f, 0.86f, 0.2f, 1});
  text.SetAlignment(ui::HorizontalAlign::Left, ui::VerticalAlign::Middle);
  auto& setter = textObject.AddComponent<Quendrix::UI::TmpTextSetter>();
  setter._tmpText = &text;
  // A format given in the setup wins. The fallback is looked up here, once, so the text has to be
  // in the registry before the bar is built.
  setter.FormatSource = setup.Format
                            ? setup.Format
                            : scene.GetEngine().Assets().Find<Quendrix::DataAssets::TextItem>("hud.multiplier_value");
  // The same variable goes to the bar below, so the text and the bar work from one multiplier.
  setter.IntText = setup.Multiplier;

  auto& bar = o.AddComponent<Hacklands::MultiplierProgressBar>();
  bar._image = &fill;
  bar._multiplierText = &text;
  bar._min = setup.Lower;
  bar._max = setup.Upper;
  bar._currentScore = setup.Score;
  bar._currentMultiplier = setup.Multiplier;
  return bar;
}

// The template is kept under a fixed name, so the look and destination of the first call stay in
// use and later calls get that same template. Callers should therefore share one destination
// variable and change the transform it holds, not pass another variable.
const ObjectTemplate& ScoreFloaterTemplate(AssetRegistry& assets, const EffectsLook& look,
                                           Quendrix::Variables::TransformVariable* destination) {
  return assets.FindOrCreate<ObjectTemplate>("Effects.ScoreFloater", [&]() -> ObjectTemplate& {
    // The outer lambda may capture by reference because it runs during this call. This one is
    // stored in the template and runs later, so it keeps copies; the destination is copied as a
    // pointer, and the variable has to live as long as the template is used.
    return assets.Create<ObjectTemplate>("Effects.ScoreFloater", [look, destination](Scene& s) -> SceneObject& {
      SceneObject& o = s.CreateObject("ScoreFloater");
      auto& floater = o.AddComponent<Hacklands::ScoreFloater>();
      floater._floatTarget = Quendrix::Variables::TransformReference(destination);
      floater._speed = 1.2f;
      floater._score = &WorldText(s, o.GetTransform(), "Score", look, 64, {1.0f, 0.95f, 0.7f, 1});
      floater._multiplier = &WorldText(s, o.GetTransform(), "Multiplier", look, 40, {1.0f, 0.6f, 0.1f, 1});
      // Puts the smaller multiplier up and to the right of the score, so the two do not share one
      // centre.
      floater._multiplier->GetTransform().SetLocalPosition({0.55f, 0.35f, 0});
      return o;
    });
  });
}

// Follows the same rules as the score floater's template, under a name of its own: the first
// call's look and destination are kept, and the stored builder holds copies of them.
const ObjectTemplate& TimeFloaterTemplate(AssetRegistry& assets, const EffectsLook& look,
                                          Quendrix::Variables::TransformVariable* destination) {
  return assets.FindOrCreate<ObjectTemplate>("Effects.TimeFloater", [&]() -> ObjectTemplate& {
    return assets.Create<ObjectTemplate>("Effects.TimeFloater", [look, destination](Scene& s) -> SceneObject& {
      SceneObject& o = s.CreateObject("TimeFloater");
      auto& floater = o.AddComponent<Hacklands::TimeFloater>();
      floater._floatTarget = Quendrix::Variables::TransformReference(destination);
      floater._speed = 1.0f;
      floater._time = &WorldText(s, o.GetTransform(), "Time", look, 60, {0.45f, 0.9f, 1.0f, 1});
      return o;
    });
  });
}

std::vector<Quendrix::DataAssets::AudioEvent*> LoadMoanSounds(AssetRegistry& assets, const std::string& assetsFolder) {
  return LoadSounds(assets, assetsFolder, "moan_0", kMoanSounds, 0.7f);
}

SliceEffectSetup LoadSliceSounds(AssetRegistry& assets, const std::string& assetsFolder) {
  SliceEffectSetup setup;
  // A count of 1 always yields one event, even when slice_01.wav is missing, so front() has
  // something to return.
  setup.SliceSound = LoadSounds(assets, assetsFolder, "slice_0", 1, 0.8f).front();
  setup.GoreSounds = LoadSounds(assets, assetsFolder, "splat_0", kGoreSounds, 0.8f);
  // Segment and SoundOn are still null here; the caller sets them before passing the setup to
  // BuildSliceEffect.
  return setup;
}

// Makes one moaner that any number of start events can set going. Everything between BeginBuild
// and EndBuild belongs to one build, so a return added in between would have to end it too.
Hacklands::Moaner& BuildMoaner(Scene& scene, const MoanerSetup& setup) {
  // The listeners register with their events when enabled, so they start once wired.
  scene.BeginBuild();
  SceneObject& o = scene.CreateObject("Moaner");
  auto& moaner = o.AddComponent<Hacklands::Moaner>();
  moaner._sounds = &AddSounds(o, setup.Sounds, setup.SoundOn, 2);  // a moan rarely outlasts the next one
  using Callback = platform::core::Delegate<void()>;
  for (Quendrix::DataAssets::GameEvent* start : setup.Start) {
    // Each start event gets a listener object of its own, all calling Go on the same moaner. The
    // callback holds the moaner's address, so the moaner must not go away before its listeners;
    // they are made as its children.
    Listen(scene.CreateObject("MoanStartListener", &o.GetTransform()), start)
        .Response.Add(Callback::Bind<&Hacklands::Moaner::Go>(&moaner));
  }
  // Stop is optional: without it no stop listener is made, and the caller has to end the moans
  // through the returned moaner.
  if (setup.Stop) {
    Listen(scene.CreateObject("MoanStopListener", &o.GetTransform()), setup.Stop)
        .Response.Add(Callback::Bind<&Hacklands::Moaner::Stop>(&moaner));
  }
  scene.EndBuild();
  return moaner;
}

}  // namespace content
