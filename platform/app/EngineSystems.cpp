#include "platform/app/EngineSystems.h"

#include "platform/app/InputTape.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/social/LeaderboardService.h"
#include "platform/storage/Storage.h"
#include "platform/ui/UISystem.h"

namespace platform::app {

void AddEngineSystems(scene::Engine& engine, const EngineSystemsSettings& settings) {
  if (settings.scriptedInput) engine.AddSystem<input::ScriptedInput>();
  if (settings.inputTape) engine.AddSystem<InputTape>();
  engine.AddSystem<input::Input>();
  auto& storage = engine.AddSystem<storage::Storage>(settings.dataDir);
  engine.AddSystem<social::LeaderboardService>(settings.inMemoryLeaderboards ? std::string()
                                                                             : storage.PathOf("leaderboards.db"));
  engine.AddSystem<physics::PhysicsWorld>();
  engine.AddSystem<ui::UISystem>();
  engine.AddSystem<render::RenderSystem>();
  audio::AudioSystemSettings audio;
  audio.forceNull = settings.silent;
  engine.AddSystem<audio::AudioSystem>(audio);
}

}  // namespace platform::app
