#pragma once
// The game's one seedable random generator (xoshiro128**): the same seed
// gives the same sequence on every machine and standard library.
#include <cstdint>
#include <string>

namespace platform::core {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform float in the closed range [min, max].
  float Range(float min, float max);
  // Uniform integer in the half-open range [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  // A random GUID: 36 characters, lowercase, 8-4-4-4-12 hexadecimal digits.
  std::string Guid();
  // A hash of the generator's state, for determinism checks.
  uint64_t StateHash() const;

  // The generator the game draws from; seeded once at start-up.
  static Random& Shared();

 private:
  uint32_t s_[4]{};
};

}  // namespace platform::core
