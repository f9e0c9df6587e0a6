/*
 * Turns one settings struct into the engine's subsystems, added one after another in a fixed
 * order. The optional scripted input and tape go in ahead of Input, and the storage goes in before
 * both leaderboard systems, because its folder decides where their files lie and whether the
 * boards are kept in memory.
 */
#include "platform/app/EngineSystems.h"

#include "platform/app/InputTape.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/social/LeaderboardService.h"
#include "platform/social/OnlineBoards.h"
#include "platform/storage/Storage.h"
#include "platform/ui/UISystem.h"

namespace platform::app {

void AddEngineSystems(scene::Engine& engine, const EngineSystemsSettings& settings) {
  if (settings.scriptedInput) engine.AddSystem<input::ScriptedInput>();
  if (settings.inputTape) engine.AddSystem<InputTape>();
  engine.AddSystem<input::Input>();
  auto& storage = engine.AddSystem<storage::Storage>(settings.dataDir);
  // Without a usable data folder (another running game holds it, say) the boards live in memory.
  const bool inMemory = settings.inMemoryLeaderboards || !storage.Folder().Usable();
  engine.AddSystem<social::LeaderboardService>(inMemory ? std::string() : storage.PathOf("leaderboards.db"));
  social::OnlineSettings online;
  online.accountPath = storage.PathOf("online.json");
  // The same database file that LeaderboardService is given when the boards are not in memory.
  online.queuePath = storage.PathOf("leaderboards.db");
  // When offline or in memory the url is left unset, even if the settings name a server. Otherwise
  // a named server wins over the remembered one.
  if (!settings.offline && !inMemory) {
    online.url = settings.leaderboardUrl.empty() ? social::OnlineBoards::RememberedUrl(online.accountPath)
                                                 : settings.leaderboardUrl;
  }
  engine.AddSystem<social::OnlineBoards>(online);
  engine.AddSystem<physics::PhysicsWorld>();
  engine.AddSystem<ui::UISystem>();
  engine.AddSystem<render::RenderSystem>();
  audio::AudioSystemSettings audio;
  audio.forceNull = settings.silent;
  engine.AddSystem<audio::AudioSystem>(audio);
}

}  // namespace platform::app
