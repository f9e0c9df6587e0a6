/*
 * Folds the frame count, then the shared random generator's hash, then each visited scene's build
 * index and objects into one StateFold, and returns its hash.
 */
#include "platform/app/StateHash.h"

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/StateFold.h"

namespace platform::app {

uint64_t StateHash(scene::Engine& engine) {
  scene::StateFold f;
  f.Value(engine.Time().FrameCount());
  f.Value(core::Random::Shared().StateHash());
  engine.Scenes().ForEachScene([&](scene::Scene& s) {
    f.Value(s.BuildIndex());
    f.Objects(s);
  });
  return f.Hash();
}

}  // namespace platform::app
