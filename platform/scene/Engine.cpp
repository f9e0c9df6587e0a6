/*
 * Drives one run: each frame alternates between the systems and the scenes in a fixed order.
 */
#include "platform/scene/Engine.h"

#include "platform/scene/Scene.h"

namespace platform::scene {

// The member order matters: scenes_ is declared last, so the SceneManager receives an engine whose
// clock, assets and system list already exist.
Engine::Engine() : assets_(this), scenes_(std::make_unique<SceneManager>(*this)) {}

Engine::~Engine() {
  scenes_.reset();
  while (!systems_.empty()) systems_.pop_back();
  // Explicit, so that assets get OnDisable before any engine member is destroyed.
  assets_.Clear();
}

void Engine::RunFrame(double realSeconds) {
  time_.BeginFrame(realSeconds);
  for (auto& s : systems_) s.system->OnFrameStart(*this);
  scenes_->ForEachScene([](Scene& scene) { scene.RunFirstFrames(); });
  for (auto& s : systems_) s.system->OnSimulate(*this, time_.DeltaTime());
  scenes_->ForEachScene([](Scene& scene) { scene.RunUpdates(); });
  scenes_->ForEachScene([](Scene& scene) { scene.RunAfterUpdates(); });
  for (auto& s : systems_) s.system->OnRender(*this);
  scenes_->ForEachScene([](Scene& scene) { scene.FlushDestroyed(); });
  scenes_->AdvanceOperations();
  for (auto& s : systems_) s.system->OnFrameEnd(*this);
}

}  // namespace platform::scene
