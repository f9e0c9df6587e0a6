#pragma once
// The engine of one run: clock, data assets, scenes and the subsystems
// (input, physics, rendering, audio) plugged in as EngineSystems. RunFrame
// carries out one frame in the fixed order every part relies on:
//   1. the clock advances; systems read input          (OnFrameStart)
//   2. new components get their first-frame callback
//   3. physics steps and delivers contacts              (OnSimulate)
//   4. every component's OnUpdate, then OnAfterUpdate
//   5. rendering                                        (OnRender)
//   6. destroyed objects are removed
//   7. queued scene loads and unloads are carried out
//   8. systems finish the frame                         (OnFrameEnd)
#include <memory>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/TypeId.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"

namespace platform::scene {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameStart(Engine&) {}
  // `gameDelta` is this frame's scaled time.
  virtual void OnSimulate(Engine&, float /*gameDelta*/) {}
  virtual void OnRender(Engine&) {}
  virtual void OnFrameEnd(Engine&) {}
};

class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Unloads the scenes first (components unsubscribe), then the systems, then the assets.
  ~Engine();

  core::Time& Time() { return time_; }
  const core::Time& Time() const { return time_; }
  AssetRegistry& Assets() { return assets_; }
  SceneManager& Scenes() { return *scenes_; }

  // Adds a subsystem; systems run in the order they were added.
  template <typename T, typename... A>
  T& AddSystem(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *system;
    systems_.push_back({core::TypeIdOf<T>(), std::move(system)});
    return ref;
  }
  // The subsystem of exactly type T, or nullptr.
  template <typename T>
  T* Get() const {
    for (const auto& s : systems_)
      if (s.type == core::TypeIdOf<T>()) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  // One frame that lasted `realSeconds` of real time.
  void RunFrame(double realSeconds);

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Counts changes of any object's layer, so that a system that copies
  // layers (physics) copies them again only after one.
  uint64_t LayerChanges() const { return layerChanges_; }
  void NoteLayerChange() { ++layerChanges_; }
  // Counts changes of any object's parent, so that a system that orders
  // objects by their depth in the hierarchy (physics) orders them again only
  // after one.
  uint64_t HierarchyChanges() const { return hierarchyChanges_; }
  void NoteHierarchyChange() { ++hierarchyChanges_; }
  // Counts objects and components that come into a scene, are marked
  // destroyed or leave it, so that a keeper of a list of a scene's components
  // (the bot) gathers it again only after one (or a parent change).
  uint64_t ObjectChanges() const { return objectChanges_; }
  void NoteObjectChange() { ++objectChanges_; }

 private:
  struct Slot {
    core::TypeId type;
    std::unique_ptr<EngineSystem> system;
  };
  core::Time time_;
  AssetRegistry assets_;
  std::vector<Slot> systems_;
  std::unique_ptr<SceneManager> scenes_;
  bool quitRequested_ = false;
  uint64_t layerChanges_ = 0;
  uint64_t hierarchyChanges_ = 0;
  uint64_t objectChanges_ = 0;
};

}  // namespace platform::scene
