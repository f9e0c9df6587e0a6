// spritegen: draws the blood splats (red and green sets of the same shapes)
// and the blade's flash into PNG files.
//
//   spritegen OUTPUT_FOLDER     (the game reads assets/textures/effects)
//
// A splat is a blob with a wobbly rim, satellite droplets and a few runs
// downwards, shaded darker at the rim and wet-looking in the middle. The
// flash is a thin white blade along the picture's diagonal (bottom-left to
// top-right) in a cool glow, pointed at both ends; it is drawn additively.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/Png.h"

namespace {

constexpr float kPi = 3.14159265f;

// A small deterministic generator, so that the pictures are the same on every run.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t state_;
};

struct Colour {
  float r, g, b;
};

struct Drop {
  float x, y, r;
};

struct Run {
  float x, y0, y1, w;
};

// The shape of one splat in unit coordinates (centre 0, radius about 0.5, y down).
struct SplatShape {
  float harmonics[6][2];  // amplitude and phase of the rim's wobble
  std::vector<Drop> drops;
  std::vector<Drop> spikes;  // streaks thrown out of the blob: direction (x, y) and length r
  std::vector<Run> runs;

  explicit SplatShape(uint32_t seed) {
    Lcg rng(seed);
    for (int k = 0; k < 6; ++k) {
      harmonics[k][0] = rng.Range(0.01f, 0.035f) / (1 + 0.3f * float(k));
      harmonics[k][1] = rng.Range(0, 2 * kPi);
    }
    const int spikeCount = 5 + int(rng.Next() * 5);
    for (int i = 0; i < spikeCount; ++i) {
      const float a = rng.Range(0, 2 * kPi);
      spikes.push_back({std::cos(a), std::sin(a), rng.Range(0.34f, 0.45f)});
    }
    const int dropCount = 7 + int(rng.Next() * 7);
    for (int i = 0; i < dropCount; ++i) {
      const float a = rng.Range(0, 2 * kPi), d = rng.Range(0.36f, 0.48f);
      drops.push_back({std::cos(a) * d, std::sin(a) * d, rng.Range(0.012f, 0.035f)});
    }
    const int runCount = 2 + int(rng.Next() * 3);
    for (int i = 0; i < runCount; ++i) {
      const float x = rng.Range(-0.2f, 0.2f);
      runs.push_back({x, 0.1f, rng.Range(0.3f, 0.47f), rng.Range(0.018f, 0.03f)});
    }
  }

  // Signed distance (negative inside) of a point in unit coordinates.
  float Distance(float x, float y) const {
    const float a = std::atan2(y, x);
    float radius = 0.3f;
    for (int k = 0; k < 6; ++k) radius += harmonics[k][0] * std::sin(float(k + 3) * a + harmonics[k][1]);
    float d = std::hypot(x, y) - radius;
    for (const Drop& spike : spikes) {
      // Distance to a segment from the centre outwards that thins to a point.
      const float t = std::clamp(x * spike.x + y * spike.y, 0.0f, spike.r);
      const float w = 0.035f * (1 - t / spike.r) + 0.004f;
      d = std::min(d, std::hypot(x - spike.x * t, y - spike.y * t) - w);
    }
    for (const Drop& drop : drops) d = std::min(d, std::hypot(x - drop.x, y - drop.y) - drop.r);
    for (const Run& run : runs) {
      // A run narrows towards its end, which swells into a drop.
      const float t = std::clamp((y - run.y0) / (run.y1 - run.y0), 0.0f, 1.0f);
      const float w = run.w * (1 - 0.5f * t);
      const float cy = std::clamp(y, run.y0, run.y1);
      d = std::min(d, std::hypot(x - run.x, y - cy) - w);
      d = std::min(d, std::hypot(x - run.x, y - run.y1) - run.w * 1.1f);
    }
    return d;
  }
};

bool Write(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
  std::string error;
  if (!platform::render::WritePng(path, size, size, rgba, error)) {
    std::fprintf(stderr, "spritegen: %s\n", error.c_str());
    return false;
  }
  return true;
}

uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

std::vector<uint8_t> DrawSplat(const SplatShape& shape, const Colour& deep, const Colour& wet, int size) {
  std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
  const float pixel = 1.0f / float(size);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const float x = (float(px) + 0.5f) * pixel - 0.5f, y = (float(py) + 0.5f) * pixel - 0.5f;
      const float d = shape.Distance(x, y);
      const float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
      // Darker and thicker towards the rim; a soft wet sheen up and left of the centre.
      const float depth = std::clamp(-d / 0.12f, 0.0f, 1.0f);
      const float sheen = std::exp(-((x + 0.08f) * (x + 0.08f) + (y + 0.1f) * (y + 0.1f)) / 0.006f) * 0.22f;
      const float rim = 1 - depth;
      const float k = 0.55f + 0.45f * depth;
      uint8_t* out = &rgba[(size_t(py) * size_t(size) + size_t(px)) * 4];
      out[0] = Byte(deep.r * (1 - depth) * 0.7f + wet.r * k + sheen);
      out[1] = Byte(deep.g * (1 - depth) * 0.7f + wet.g * k + sheen);
      out[2] = Byte(deep.b * (1 - depth) * 0.7f + wet.b * k + sheen);
      out[3] = Byte(cover * (0.88f + 0.12f * rim));
    }
  }
  return rgba;
}

std::vector<uint8_t> DrawFlash(int size) {
  std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // u along the diagonal from bottom-left to top-right (-1 .. 1), v across it.
      const float x = (float(px) + 0.5f) / float(size) * 2 - 1, y = 1 - (float(py) + 0.5f) / float(size) * 2;
      const float u = (x + y) * 0.70710678f / 1.3f, v = (y - x) * 0.70710678f;
      const float along = std::clamp(1 - u * u, 0.0f, 1.0f);  // thickest in the middle, pointed at the ends
      const float width = 0.035f * along * along + 0.002f;
      const float core = std::exp(-(v * v) / (width * width));
      const float glow = std::exp(-(v * v) / (width * width * 16)) * along * 0.55f;
      const float i = std::clamp(core * along + glow, 0.0f, 1.0f);
      uint8_t* out = &rgba[(size_t(py) * size_t(size) + size_t(px)) * 4];
      out[0] = Byte(i * (0.75f + 0.25f * core));
      out[1] = Byte(i * (0.88f + 0.12f * core));
      out[2] = Byte(i);
      out[3] = Byte(i);
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: spritegen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  constexpr int kSplats = 4;
  constexpr int kSplatSize = 128;
  const Colour redDeep{0.18f, 0.0f, 0.0f}, redWet{0.5f, 0.0f, 0.02f};
  const Colour greenDeep{0.0f, 0.12f, 0.0f}, greenWet{0.16f, 0.46f, 0.02f};
  bool ok = true;
  for (int i = 0; i < kSplats; ++i) {
    const SplatShape shape(uint32_t(i + 1));
    ok &= Write(folder + "/splat_red_" + std::to_string(i) + ".png", kSplatSize,
                DrawSplat(shape, redDeep, redWet, kSplatSize));
    ok &= Write(folder + "/splat_green_" + std::to_string(i) + ".png", kSplatSize,
                DrawSplat(shape, greenDeep, greenWet, kSplatSize));
  }
  ok &= Write(folder + "/slice_flash.png", 256, DrawFlash(256));
  return ok ? 0 : 1;
}
