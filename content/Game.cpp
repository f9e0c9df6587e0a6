#include "content/Game.h"

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"

namespace content {

void InstallGame(platform::scene::Engine& engine, const GameSettings& settings) {
  platform::core::Random::Shared().Seed(settings.seed);
  (void)engine;
}

}  // namespace content
