/*
 * Wires a small copy of the game's effects in the constructor and hands the parts out as raw
 * pointers, so a test calls the short helpers and then steps the world. Systems, fonts and texts
 * come first; the scene objects and the assets that join them follow between BeginBuild and
 * EndBuild. Cut raises an event that a listener passes to the splat manager, Slice writes the
 * segment variable that the flash was built with, and the bar shares the four score variables with
 * the test. The destructor resets static state that would otherwise leak into the next test in the
 * same process.
 */
#pragma once
// A stage for the effects as the game scene uses them: the real splat pool
// and manager fed by a slice event, the blade's flash on a slice segment, the
// HUD message slots and multiplier bar on a portrait canvas, score floaters
// flying to a point near the HUD, the game's fonts and texts in all seven
// languages, physics, UI and a renderer (a null backend that keeps its frames until a
// test gives it a GPU backend), and a camera looking at the field from the front.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/BloodSplatter/SplatManager.h"
#include "Scripts/Hacklands/MultiplierProgressBar.h"
#include "Scripts/Hacklands/ScoreFloater.h"
#include "Scripts/Hacklands/SliceEffect.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "Scripts/Slice/SliceSegmentVariable.h"
#include "content/Effects.h"
#include "content/Texts.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/support/HeadlessWorld.h"

namespace effects_testing {

using platform::core::Vec3;

// Without the variable the path is ./assets, so the process must then run from the folder that
// holds assets.
inline std::string AssetsFolder() {
  const char* source = std::getenv("HACKLANDS_SOURCE_DIR");
  return (std::filesystem::path(source ? source : ".") / "assets").string();
}

// One stage at a time: the constructor and destructor both write the static language state of
// TextList, so a second live stage would change the first one's texts.
class EffectsStage {
 public:
  EffectsStage() {
    auto& engine = world.engine;
    engine.AddSystem<platform::physics::PhysicsWorld>();
    engine.AddSystem<platform::ui::UISystem>();
    render = &engine.AddSystem<platform::render::RenderSystem>();
    render->SetBackend(std::make_unique<platform::render::NullBackend>(platform::render::NullBackend::Frames::Keep));
    // Forced to null so that a run needs no sound device. Sources still report IsPlaying, which
    // the flash and moan tests count.
    engine.AddSystem<platform::audio::AudioSystem>(platform::audio::AudioSystemSettings{.forceNull = true});
    auto& assets = engine.Assets();
    // Both fonts, first DejaVuSans and then DejaVuSansBold, exist before the looks and the HUD are
    // built from the same assets.
    for (bool bold : {false, true}) {
      auto& font = assets.Create<platform::render::Font>(bold ? "DejaVuSansBold" : "DejaVuSans");
      font.LoadFromFile(platform::render::Font::DefaultFontPath(bold));
    }
    texts = content::LoadTexts(assets, (std::filesystem::path(AssetsFolder()) / "texts.json").string());
    language = &assets.Create<Quendrix::DataAssets::IdentifierReference>("CurrentLanguage");
    // Position 0 of the list, the same choice as SetLanguage(0). It is made before Init so that
    // the text list starts with a language set.
    language->SetVariable(texts.List->Languages.front());
    // This leaves a pointer to one of this stage's assets in static state, which is why the
    // destructor calls Init(nullptr).
    Quendrix::DataAssets::TextList::Init(language);

    platform::scene::Scene& scene = world.Scene();
    // Components start once everything is wired, as in a scene builder.
    scene.BeginBuild();
    scene.CreateObject("Clock").AddComponent<Quendrix::Core::TheTime>();
    auto& cameraObject = scene.CreateObject("Camera");
    // Points of the field at z 0 are 10 units from the camera, and the strokes that the tests draw
    // at z -5 are 5 units away.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<platform::render::Camera>();
    camera->SetBackgroundColor({0.16f, 0.2f, 0.26f, 1});
    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<platform::ui::UIRect>();
    canvasObject.AddComponent<platform::ui::Canvas>();
    canvas = &canvasObject.GetTransform();

    look = content::LoadEffectsLook(assets, AssetsFolder());
    splats = &content::BuildSplats(scene, look, 8);
    sliceEvent = &assets.Create<Quendrix::DataAssets::GameEvent>("ZombieSliced");
    auto& listener = scene.CreateObject("SplatListener").AddComponent<Quendrix::Core::GameEventListener>();
    // Set before EndBuild, so the listener has its event by the time it starts.
    listener.Event = sliceEvent;
    // The cast fixes the signature to the AddSplat that takes two Objects, so an overload with
    // other parameters cannot be bound here.
    listener.ResponseWithData.Add(
        Quendrix::Core::CallbackListWithData::DelegateType::Bind<static_cast<void (Hacklands::SplatManager::*)(
            platform::scene::Object, platform::scene::Object)>(&Hacklands::SplatManager::AddSplat)>(splats));

    segment = &assets.Create<Quendrix::Slicer::SliceSegmentVariable>("CurrentSlice");
    content::SliceEffectSetup flashSetup = content::LoadSliceSounds(assets, AssetsFolder());
    // The flash has to get the very variable that Slice writes to, or strokes would never reach
    // it.
    flashSetup.Segment = segment;
    soundOn = &assets.Create<Quendrix::DataAssets::PrefsToggle>("Setting.SoundOn");
    flashSetup.SoundOn = soundOn;
    flash = &content::BuildSliceEffect(scene, look, flashSetup);
    messages = &content::BuildHudMessages(scene, *canvas, look);

    score = &assets.Create<Quendrix::Variables::IntVariable>("Score", 0);
    multiplier = &assets.Create<Quendrix::Variables::IntVariable>("Multiplier", 1);
    lower = &assets.Create<Quendrix::Variables::IntVariable>("MultiplierLower", 0);
    upper = &assets.Create<Quendrix::Variables::IntVariable>("MultiplierUpper", 1000);
    // Positional, and all four are IntVariable pointers, so the order has to match the setup's
    // fields: the two bounds, then the score, then the multiplier.
    bar = &content::BuildMultiplierBar(scene, *canvas, look, {lower, upper, score, multiplier});

    auto& target = scene.CreateObject("ScoreTarget");
    target.GetTransform().SetPosition({-2.2f, 4.6f, 0});
    destination = &assets.Create<Quendrix::Variables::TransformVariable>("ScoreTarget");
    // The floater template is given this variable and not the Transform itself, so the target is
    // set here first.
    destination->SetValue(&target.GetTransform());
    floaterTemplate = &content::ScoreFloaterTemplate(assets, look, destination);
    scene.EndBuild();
  }

  // The body runs before any member is destroyed, so the world and its assets still exist while
  // the language listeners are cleared and the pointer is dropped. Green is reset here because
  // tests set it to true and leave it so.
  ~EffectsStage() {
    Quendrix::DataAssets::TextList::OnLanguageChanged.Clear();
    Quendrix::DataAssets::TextList::Init(nullptr);
    Quendrix::Core::TheTime::ResetForTests();
    Quendrix::DismemberDoll::BodyPart::Green = false;
  }

  // A cut at `pos`, as the zombie's slice handler reports it.
  void Cut(const Vec3& pos) { sliceEvent->Raise(platform::scene::Object(pos)); }
  // Fills only the near points; the rest of the segment keeps its defaults. Tests step the world
  // afterwards for the flash to react.
  void Slice(const Vec3& start, const Vec3& end) {
    Quendrix::Slicer::SliceSegment s;
    s.NearStart = start;
    s.NearEnd = end;
    segment->SetValue(s);
  }
  // The template must carry a ScoreFloater, since the component is used without a check. Points
  // and multiplier go in separately, for example 5 and 3.
  Hacklands::ScoreFloater& Float(const Vec3& from, int points, int multiplierAtCut) {
    auto& o = world.Scene().Reuse(*floaterTemplate, from);  // as the score manager takes them
    auto* floater = o.GetComponent<Hacklands::ScoreFloater>();
    floater->SetScore(points, multiplierAtCut);
    return *floater;
  }
  // An index into the loaded list, not checked: with seven languages it runs from 0 to 6.
  void SetLanguage(int position) { language->SetVariable(texts.List->Languages[size_t(position)]); }
  // Frames until the splat pool has made every splat.
  void WarmUp() { world.Step(12); }

  // Declared first and so destroyed last: the pointers below refer to objects and assets that live
  // in this world, and none of them owns anything.
  testing_support::HeadlessWorld world;
  platform::render::RenderSystem* render = nullptr;
  content::TextsLoadResult texts;
  Quendrix::DataAssets::IdentifierReference* language = nullptr;
  platform::render::Camera* camera = nullptr;
  platform::scene::Transform* canvas = nullptr;
  // Tests compare its sprite pointers with those in the drawn frame to tell which picture was
  // used.
  content::EffectsLook look;
  Hacklands::SplatManager* splats = nullptr;
  Quendrix::DataAssets::GameEvent* sliceEvent = nullptr;
  Quendrix::Slicer::SliceSegmentVariable* segment = nullptr;
  Hacklands::SliceEffect* flash = nullptr;
  Quendrix::DataAssets::PrefsToggle* soundOn = nullptr;  // the sound effects setting, on
  Hacklands::UIMessages* messages = nullptr;
  Quendrix::Variables::IntVariable *score = nullptr, *multiplier = nullptr, *lower = nullptr, *upper = nullptr;
  Hacklands::MultiplierProgressBar* bar = nullptr;
  Quendrix::Variables::TransformVariable* destination = nullptr;
  const platform::scene::ObjectTemplate* floaterTemplate = nullptr;
};

}  // namespace effects_testing
