/*
 * Expands a 64-bit seed into four words of state and derives floats, integers and GUIDs from
 * NextU32. Results therefore depend on the seed and on the order and number of draws, so an added
 * or dropped draw shifts all that follow.
 */
#include "platform/core/Random.h"

namespace platform::core {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = uint32_t(a);
  s_[1] = uint32_t(a >> 32);
  s_[2] = uint32_t(b);
  s_[3] = uint32_t(b >> 32);
  // An all-zero state would stay zero and yield only zeros.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float Random::Range(float min, float max) {
  // 24 random bits over 2^24 - 1 steps reach both ends of the range.
  const float u = float(NextU32() >> 8) / float((1u << 24) - 1);
  return min + (max - min) * u;
}

int Random::Range(int min, int max) {
  // Returns without a draw, so an empty range leaves the sequence where it was.
  if (max <= min) return min;
  // The 64-bit difference cannot overflow, even from the lowest int to the highest. For Range(0,
  // 10), a draw of 2^31 gives (2^31 * 10) >> 32 = 5.
  const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Lemire's multiply-shift: unbiased enough for game use, no division.
  const uint64_t r = (uint64_t(NextU32()) * span) >> 32;
  return int(int64_t(min) + int64_t(r));
}

std::string Random::Guid() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(36, '-');
  int pos = 0;
  for (int i = 0; i < 32; ++i) {
    if (pos == 8 || pos == 13 || pos == 18 || pos == 23) ++pos;
    // Drawn even for the two positions overwritten below, so each GUID uses 32 draws.
    uint32_t nibble = NextU32() >> 28;
    if (i == 12) nibble = 4;                    // version 4
    if (i == 16) nibble = 8 | (nibble & 3);     // RFC 4122 variant
    out[pos++] = kHex[nibble];
  }
  return out;
}

uint64_t Random::StateHash() const {
  return (uint64_t(s_[0]) << 32 | s_[1]) ^ ((uint64_t(s_[2]) << 32 | s_[3]) * 0x9E3779B97F4A7C15ull);
}

Random& Random::Shared() {
  static Random instance;
  return instance;
}

}  // namespace platform::core
