#pragma once
// A hash of the observable game state: every loaded scene's objects (name,
// active flag, world position and rotation), the frame count and the random
// generator. Two runs with the same seed and input give the same hash.
#include <cstdint>

namespace platform::scene {
class Engine;
}

namespace platform::app {

uint64_t StateHash(platform::scene::Engine& engine);

}  // namespace platform::app
