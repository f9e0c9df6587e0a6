#pragma once
// The autoplay bot of headless runs. It plays through the same input path as
// a player: taps on the menu buttons (each mode of the mode table in turn,
// game by game, the main-menu button after each game over) and finger strokes
// through the zombies and bonus items that fly, fed to the ScriptedInput.
// It goes first for every bonus item and loose brain it can reach, so that its
// games use the power-ups and the time a brain grants, and misses a share of
// the zombies (1 - skill, decided once per zombie launch) so that games with
// lives end too. Its choices come from its own generator, so the game's
// random draws are the same whether the bot or a replay feeds the input.
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"

namespace platform::input {
class ScriptedInput;
}
namespace platform::scene {
class Engine;
class Scene;
class SceneObject;
}  // namespace platform::scene
namespace Quendrix::DismemberDoll {
class Doll;
}  // namespace Quendrix::DismemberDoll
namespace Quendrix::Pooling {
class Pool;
}

namespace content {

class ModeTable;

struct BotSettings {
  uint64_t seed = 1;
  float skill = 0.8f;  // 0 to 1: the share of zombies it goes for
};

class Bot {
 public:
  Bot(platform::scene::Engine& engine, platform::input::ScriptedInput& script, const BotSettings& settings);

  // Looks at the frame to come and queues what the bot does in it.
  void BeforeFrame();
  int GamesStarted() const { return _gamesStarted; }

 private:
  struct Decision {
    const Quendrix::DismemberDoll::Doll* doll;
    bool hit;
    bool seen;
  };
  void InMainMenu(platform::scene::Scene& scene);
  void InGame(platform::scene::Scene& scene);
  void Slice(platform::scene::Scene& scene);
  // What a pool of the scene throws, told by its first object: every object
  // of a pool is made from one template.
  enum class Throws { kNotYetKnown, kZombies, kBonusItems, kBrains, kNothingToSlice };
  struct ThrowingPool {
    const Quendrix::Pooling::Pool* pool;
    Throws what;
  };
  // Everything the bot slices is thrown from a pool and is in the pool's use
  // from its launch to its recycling, so the bot keeps the scene's pools,
  // found once per load of the scene, and looks at what they have in use.
  void FindPools(platform::scene::Scene& scene);
  // Taps the active button named `name` once its menu has settled.
  void TapWhenSettled(platform::scene::Scene& scene, const char* name);
  bool Decide(const Quendrix::DismemberDoll::Doll* doll);

  platform::scene::Engine& _engine;
  const ModeTable* _modes = nullptr;  // found on the first main-menu frame
  platform::input::ScriptedInput& _script;
  BotSettings _settings;
  platform::core::Random _random;
  std::vector<ThrowingPool> _pools;
  std::vector<Quendrix::Pooling::Pool*> _poolsFound;
  std::vector<platform::scene::SceneObject*> _roots;
  const platform::scene::Scene* _poolsScene = nullptr;
  uint64_t _poolsLoad = 0;  // the scene's load count when its pools were found
  std::vector<Decision> _decisions;
  int _settle = 0;      // frames the current menu has been up
  int _lastState = -1;  // the controller state seen last frame
  int _lastScene = -1;
  int _gamesStarted = 0;
  int _cooldown = 0;  // frames before the next stroke
};

}  // namespace content
