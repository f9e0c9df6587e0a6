/*
 * Plays the game by itself through scripted touches. Once per frame BeforeFrame looks at the
 * active scene and taps a mode button in the main menu, slices flying things during play, or taps
 * back to the menu from the retry screen. Both scene handlers share _lastState and _settle, so a
 * change of state restarts the wait before a tap. Slicing finds the scene's object pools, picks
 * one target among their objects in use, and sends a short stroke through the point where that
 * target is expected to be.
 */
#include "content/Bot.h"

#include <algorithm>
#include <numbers>

#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/Hacklands/BonusItems/BonusSliceable.h"
#include "Scripts/Hacklands/Brain.h"
#include "Scripts/Hacklands/GameRoot.h"
#include "Scripts/Hacklands/LaunchZombie.h"
#include "Scripts/Hacklands/MainMenuRoot.h"
#include "content/Game.h"
#include "content/ModeTable.h"
#include "platform/core/PortableMath.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"

namespace content {

namespace {

using platform::core::Vec2;
using platform::core::Vec3;
using platform::scene::SceneObject;

constexpr int kSettleFrames = 50;  // a menu slides in before its buttons are tapped
constexpr int kRetapFrames = 120;  // a tap that did nothing is tried again
constexpr int kStrokeFrames = 3;
// Half the stroke plus one frame, at 60 frames a second: (1.5 + 1) / 60 is about 0.042 s, so a
// body moving 12 units a second is aimed at 0.5 units ahead.
constexpr float kLeadSeconds = (kStrokeFrames / 2.0f + 1) / 60;
// In screen pixels, since it is added to a projected point; the whole stroke is 220 long at every
// resolution.
constexpr float kStrokeHalfLength = 110;
constexpr float kTopBand = 0.86f;  // the in-game bar's buttons are above this share of the height
constexpr float kBottomBand = 0.04f;

template <typename T>
T* FindComponent(platform::scene::Scene& scene, const char* objectName) {
  SceneObject* object = scene.FindObject(objectName);
  return object ? object->GetComponent<T>() : nullptr;
}

// The button named `name` that is on screen (its object active), depth first.
platform::ui::Button* ActiveButton(SceneObject& object, const char* name) {
  if (!object.ActiveInHierarchy()) return nullptr;
  // A match without a Button does not end the search; its children are still tried.
  if (object.Name() == name)
    if (auto* button = object.GetComponent<platform::ui::Button>()) return button;
  for (auto* child : object.GetTransform().Children())
    if (auto* button = ActiveButton(child->Object(), name)) return button;
  return nullptr;
}

}  // namespace

Bot::Bot(platform::scene::Engine& engine, platform::input::ScriptedInput& script, const BotSettings& settings)
    : _engine(engine), _script(script), _settings(settings), _random(settings.seed ^ 0x9E3779B97F4A7C15ull) {
  // The lists are refilled with clear() and push_back, which keep this capacity, so they allocate
  // only when they outgrow it.
  _roots.reserve(512);
  _pools.reserve(64);
  _poolsFound.reserve(64);
  _decisions.reserve(64);
}

void Bot::BeforeFrame() {
  platform::scene::Scene* scene = _engine.Scenes().ActiveScene();
  if (!scene) return;
  if (scene->BuildIndex() != _lastScene) {
    _lastScene = scene->BuildIndex();
    // The two scenes number their states separately, so an old number must not pass for an
    // unchanged state.
    _lastState = -1;
    _decisions.clear();
  }
  if (scene->BuildIndex() == kMainMenuScene) InMainMenu(*scene);
  if (scene->BuildIndex() == kGameScene) InGame(*scene);
}

void Bot::InMainMenu(platform::scene::Scene& scene) {
  const auto* root = FindComponent<Hacklands::MainMenuRoot>(scene, "MainMenuRoot");
  if (!root) return;
  const int state = int(root->State());
  if (state != _lastState) {
    _settle = 0;
    // Counted on entering the state, not on each frame in it. The count picks the next mode in
    // turn: with three modes, 0, 1, 2, then 0 again.
    if (root->State() == Hacklands::MainMenuRoot::STATE::LOADING_GAME) ++_gamesStarted;
  }
  _lastState = state;
  if (!_modes) _modes = _engine.Assets().Find<ModeTable>(ModeTable::kName);
  if (root->State() == Hacklands::MainMenuRoot::STATE::SHOWING_MAIN_MENU && _modes && !_modes->Modes.empty())
    TapWhenSettled(scene, _modes->Modes[size_t(_gamesStarted) % _modes->Modes.size()].Button.c_str());
}

void Bot::InGame(platform::scene::Scene& scene) {
  const auto* root = FindComponent<Hacklands::GameRoot>(scene, "GameRoot");
  if (!root) return;
  const int state = int(root->State());
  if (state != _lastState) _settle = 0;
  _lastState = state;
  using STATE = Hacklands::GameRoot::STATE;
  if (root->State() == STATE::SHOWING_GAME_MENU) Slice(scene);
  if (root->State() == STATE::SHOWING_RETRY_MENU) TapWhenSettled(scene, "menu.main_menu");
}

// Counts the calls since the last change of state and taps on counts 50, 170, 290 and so on. If
// the script is busy on one of these, or the button is not found, the next try is 120 calls later.
void Bot::TapWhenSettled(platform::scene::Scene& scene, const char* name) {
  const int settle = _settle++;
  if (settle < kSettleFrames || (settle - kSettleFrames) % kRetapFrames != 0 || !_script.Idle()) return;
  _roots.clear();
  scene.GetRootObjects(_roots);
  for (SceneObject* root : _roots) {
    platform::ui::Button* button = ActiveButton(*root, name);
    const auto* rect = button ? button->Object().GetComponent<platform::ui::UIRect>() : nullptr;
    if (!rect) continue;
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    _script.Tap(0, {centre.x, centre.y});
    return;
  }
}

// Draws once per doll and remembers the answer while the doll stays in flight. A fresh draw each
// frame would defeat the skill setting: at 0.5, a doll would escape ten draws only once in 1024.
bool Bot::Decide(const Quendrix::DismemberDoll::Doll* doll) {
  for (Decision& d : _decisions)
    if (d.doll == doll) {
      d.seen = true;
      return d.hit;
    }
  const bool hit = _random.Value() < _settings.skill;
  _decisions.push_back({doll, hit, true});
  return hit;
}

void Bot::FindPools(platform::scene::Scene& scene) {
  const uint64_t load = _engine.Scenes().LoadCount(scene.BuildIndex());
  // The load count is compared too, because a reloaded scene may sit at the same address while its
  // pools are new.
  if (&scene != _poolsScene || load != _poolsLoad) {
    _poolsScene = &scene;
    _poolsLoad = load;
    _roots.clear();
    scene.GetRootObjects(_roots);
    _poolsFound.clear();
    for (SceneObject* root : _roots) root->GetComponentsInChildren(_poolsFound, true);
    _pools.clear();
    for (const Quendrix::Pooling::Pool* pool : _poolsFound) _pools.push_back({pool, Throws::kNotYetKnown});
  }
  // A pool makes its objects over its first frames.
  for (ThrowingPool& p : _pools) {
    if (p.what != Throws::kNotYetKnown) continue;
    const auto& some = p.pool->Free().empty() ? p.pool->InUse() : p.pool->Free();
    if (some.empty()) continue;
    const Quendrix::Pooling::IPoolObject* first = some.front();
    // This result is what lets Slice use static_cast on the pool's objects without checking each
    // one.
    p.what = dynamic_cast<const Hacklands::LaunchZombie*>(first)     ? Throws::kZombies
             : dynamic_cast<const Hacklands::BonusSliceable*>(first) ? Throws::kBonusItems
             : dynamic_cast<const Hacklands::Brain*>(first)          ? Throws::kBrains
                                                                     : Throws::kNothingToSlice;
  }
}

void Bot::Slice(platform::scene::Scene& scene) {
  if (_cooldown > 0) --_cooldown;
  const auto* camera = FindComponent<platform::render::Camera>(scene, "Camera");
  if (!camera) return;
  FindPools(scene);
  // Decide sets the flag again for dolls still in flight; those left unset are dropped below.
  for (Decision& d : _decisions) d.seen = false;

  const float width = float(camera->ScreenWidth()), height = float(camera->ScreenHeight());
  // Where a flying thing will be halfway through the stroke, on screen; false when out of reach.
  const auto reach = [&](Vec3 at, const platform::physics::RigidBody* body, Vec2& out) {
    if (body) at += body->Velocity() * kLeadSeconds;
    const Vec3 screen = camera->WorldToScreenPoint(at);
    if (screen.z <= 0 || screen.x < 0 || screen.x > width || screen.y < height * kBottomBand ||
        screen.y > height * kTopBand)
      return false;
    out = {screen.x, screen.y};
    return true;
  };
  const void* target = nullptr;
  Vec2 aim{0, 0};
  // A loose item goes first (a bonus item's power-up or a brain's extra time helps with everything
  // after), then a head.
  const auto looseInReach = [&](const Hacklands::FlyingProp* prop) {
    return prop->Object().ActiveInHierarchy() && prop->State() == Hacklands::FlyingProp::STATE::IN_PLAY &&
           !prop->Hit() && reach(prop->GetTransform().Position(), prop->_body, aim);
  };
  // The objects of a pool are all of the kind its first one was found to be.
  const auto inUse = [&](Throws what, auto each) {
    for (const ThrowingPool& p : _pools)
      if (p.what == what)
        for (Quendrix::Pooling::IPoolObject* object : p.pool->InUse()) each(object);
  };
  inUse(Throws::kBonusItems, [&](Quendrix::Pooling::IPoolObject* o) {
    // Testing target first matters: looseInReach writes aim, so a later item in reach would
    // otherwise move the aim off the chosen one.
    if (!target && looseInReach(static_cast<Hacklands::BonusSliceable*>(o))) target = o;
  });
  inUse(Throws::kBrains, [&](Quendrix::Pooling::IPoolObject* o) {
    if (!target && looseInReach(static_cast<Hacklands::Brain*>(o))) target = o;
  });
  // Every zombie in flight keeps its decision, whatever is aimed at this frame.
  const bool targetIsLoose = target != nullptr;
  bool targetIsHead = false;
  inUse(Throws::kZombies, [&](Quendrix::Pooling::IPoolObject* o) {
    const Quendrix::DismemberDoll::Doll* doll = static_cast<Hacklands::LaunchZombie*>(o)->GetDoll();
    if (!doll) return;
    for (const Quendrix::DismemberDoll::BodyPart* part : doll->_parts) {
      if (!part->Object().ActiveInHierarchy() || part->State() != Quendrix::DismemberDoll::BodyPart::STATE::ACTIVE)
        continue;
      // Decide comes first so that the doll is marked as seen even when a loose item is the
      // target. The return skips only this doll.
      if (!Decide(doll) || targetIsLoose) return;
      const bool head = part == doll->_head;
      // A head replaces another part, but nothing replaces a head; among other parts the first in
      // reach stays.
      if (target && (targetIsHead || !head)) continue;
      Vec2 at;
      if (!reach(part->GetTransform().Position(), doll->GetRootBody(), at)) continue;
      target = part;
      aim = at;
      targetIsHead = head;
    }
  });
  // Done before the early return so that it also happens on cooldown frames. A pooled doll thrown
  // again later then gets a new draw.
  std::erase_if(_decisions, [](const Decision& d) { return !d.seen; });
  if (!target || _cooldown > 0 || !_script.Idle()) return;
  // Half a turn covers every slant, as the stroke runs equally far to both sides of the aim.
  const float angle = _random.Range(0.0f, std::numbers::pi_v<float>);
  const Vec2 half{platform::core::Cos(angle) * kStrokeHalfLength, platform::core::Sin(angle) * kStrokeHalfLength};
  _script.FingerStroke(0, aim - half, aim + half, kStrokeFrames);
  // Slice lowers this before testing it, so from 5 the next stroke can start five calls later at
  // the earliest.
  _cooldown = kStrokeFrames + 2;
}

}  // namespace content
