#pragma once
// The game's content entry point: creates the data assets and registers the
// scene builders (splash 0, main menu 1, game 2, loading 3) on an engine.
#include <cstdint>
#include <string>

namespace platform::scene {
class Engine;
}

namespace content {

struct GameSettings {
  uint64_t seed = 1;
  std::string dataDir;  // empty: the platform's per-user folder
  bool mute = false;
};

inline constexpr int kSplashScene = 0;
inline constexpr int kMainMenuScene = 1;
inline constexpr int kGameScene = 2;
inline constexpr int kLoadingScene = 3;

void InstallGame(platform::scene::Engine& engine, const GameSettings& settings);

}  // namespace content
