#include "content/Backdrops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/BackdropFitter.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace content {
namespace {

using platform::core::kPi;
using platform::core::Rgba;
using platform::core::Vec2;
using platform::core::Vec3;
using platform::scene::AssetRegistry;

// A region of the picture in world units.
struct Box {
  float x0, y0, x1, y1;
};

// A picture being painted in the world units of the backdrop quad (x right,
// y up, the origin in the quad's centre), one RGB float triple per pixel.
// Shapes are signed distance functions (negative inside); their edges are
// blended over one pixel, which is what makes them smooth.
class Canvas {
 public:
  Canvas(int width, int height, float worldWidth, float worldHeight)
      : width_(width),
        height_(height),
        pixel_(worldWidth / float(width)),
        halfW_(worldWidth / 2),
        halfH_(worldHeight / 2),
        rgb_(size_t(width) * height * 3) {}

  // World size of one pixel.
  float Pixel() const { return pixel_; }

  // Every pixel becomes paint(x, y).
  template <typename Paint>
  void Fill(Paint&& paint) {
    Visit({-halfW_, -halfH_, halfW_, halfH_}, [&](float x, float y, float* p) { Store(p, paint(x, y)); });
  }

  // Lays `color` (its alpha the opacity) over the inside of `sdf` within `box`.
  template <typename Sdf>
  void Shape(const Box& box, Rgba color, Sdf&& sdf) {
    const float edge = 1 / pixel_;
    Visit(Grow(box), [&](float x, float y, float* p) {
      const float cover = std::clamp(0.5f - sdf(x, y) * edge, 0.0f, 1.0f) * color.a;
      if (cover > 0) Blend(p, color, cover);
    });
  }

  // Adds `color` times glow(x, y) within `box` (light: halos, spotlights).
  template <typename Glow>
  void Add(const Box& box, Rgba color, Glow&& glow) {
    Visit(box, [&](float x, float y, float* p) {
      const float g = glow(x, y);
      p[0] += color.r * g;
      p[1] += color.g * g;
      p[2] += color.b * g;
    });
  }

  // Multiplies every pixel by shade(x, y) (shadows, vignettes).
  template <typename Shade>
  void Darken(Shade&& shade) {
    Visit({-halfW_, -halfH_, halfW_, halfH_}, [&](float x, float y, float* p) {
      const float s = shade(x, y);
      for (int c = 0; c < 3; ++c) p[c] *= s;
    });
  }

  // RGBA8, rows from the top, with an ordered dither so that dark gradients do not band.
  std::vector<uint8_t> ToRgba8() const {
    static constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<uint8_t> out(size_t(width_) * height_ * 4);
    for (int row = 0; row < height_; ++row) {
      const int j = height_ - 1 - row;  // stored bottom row first
      for (int i = 0; i < width_; ++i) {
        const float* p = &rgb_[(size_t(j) * width_ + i) * 3];
        uint8_t* o = &out[(size_t(row) * width_ + i) * 4];
        const float dither = (kBayer[row & 3][i & 3] + 0.5f) / 16;
        for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::clamp(p[c] * 255 + dither, 0.0f, 255.0f));
        o[3] = 255;
      }
    }
    return out;
  }

 private:
  // Calls visit(x, y, pixel) for the pixels whose centres lie in `box`.
  template <typename Visitor>
  void Visit(const Box& box, Visitor&& visit) {
    const int i0 = std::max(0, int(std::floor((box.x0 + halfW_) / pixel_)));
    const int i1 = std::min(width_ - 1, int(std::ceil((box.x1 + halfW_) / pixel_)));
    const int j0 = std::max(0, int(std::floor((box.y0 + halfH_) / pixel_)));
    const int j1 = std::min(height_ - 1, int(std::ceil((box.y1 + halfH_) / pixel_)));
    for (int j = j0; j <= j1; ++j) {
      const float y = (float(j) + 0.5f) * pixel_ - halfH_;
      float* p = &rgb_[(size_t(j) * width_ + i0) * 3];
      for (int i = i0; i <= i1; ++i, p += 3) visit((float(i) + 0.5f) * pixel_ - halfW_, y, p);
    }
  }
  // A box widened by the soft edge.
  Box Grow(const Box& b) const { return {b.x0 - pixel_, b.y0 - pixel_, b.x1 + pixel_, b.y1 + pixel_}; }
  static void Store(float* p, const Rgba& c) {
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  static void Blend(float* p, const Rgba& c, float t) {
    p[0] += (c.r - p[0]) * t;
    p[1] += (c.g - p[1]) * t;
    p[2] += (c.b - p[2]) * t;
  }

  int width_, height_;
  float pixel_, halfW_, halfH_;
  std::vector<float> rgb_;
};

// The backdrops' own generator (a fixed sequence): the game's shared one is
// left alone so that painting never changes a seeded game.
class Scatter {
 public:
  float Range(float min, float max) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return min + (max - min) * float(state_ >> 40) / float(1 << 24);
  }

 private:
  uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

// Signed distances, in world units.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float round = 0) {
  const float qx = std::abs(x - cx) - hw + round, qy = std::abs(y - cy) - hh + round;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}
// A segment from a to b whose radius goes from ra to rb (branches, strings).
float Taper(float x, float y, Vec2 a, Vec2 b, float ra, float rb) {
  const Vec2 pa{x - a.x, y - a.y}, ba = b - a;
  const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return std::hypot(pa.x - ba.x * h, pa.y - ba.y * h) - (ra + (rb - ra) * h);
}
// A triangle with corners a, b, c in either winding.
float Triangle(float x, float y, Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 p{x, y}, corners[3] = {a, b, c};
  float d = 1e9f;
  int left = 0;
  for (int k = 0; k < 3; ++k) {
    const Vec2 v0 = corners[k], e = corners[(k + 1) % 3] - v0, w = p - v0;
    const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
    d = std::min(d, std::hypot(w.x - e.x * h, w.y - e.y * h));
    if (e.x * w.y - e.y * w.x > 0) ++left;
  }
  // Inside when the point is on the same side of all three edges.
  return left == 0 || left == 3 ? -d : d;
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) { return Rgba::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
float Smooth(float e0, float e1, float v) {
  const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Half the picture's size, in world units.
constexpr float kHalfW = kBackdropWidth / 2, kHalfH = kBackdropHeight / 2;

// ---- Graveyard ----

float FarHill(float x) { return -6.2f + 0.9f * std::sin(x * 0.33f + 0.8f) + 0.45f * std::sin(x * 0.87f + 2.1f); }
float NearHill(float x) { return -9.4f + 0.75f * std::sin(x * 0.27f - 0.5f) + 0.35f * std::sin(x * 0.71f + 1.4f); }

constexpr Rgba kFarHill{0.055f, 0.08f, 0.085f, 1};
constexpr Rgba kNearHill{0.022f, 0.034f, 0.032f, 1};

// A tombstone with a rounded top standing on the ground at (x, ground), leaning by `tilt` radians.
void Tombstone(Canvas& canvas, float x, float ground, float width, float height, float tilt, Rgba color) {
  const float c = std::cos(tilt), s = std::sin(tilt), hw = width / 2, reach = height + width;
  canvas.Shape({x - reach, ground - 0.4f, x + reach, ground + reach}, color, [=](float px, float py) {
    const float lx = (px - x) * c + (py - ground) * s, ly = -(px - x) * s + (py - ground) * c;
    const float slab = RoundBox(lx, ly, 0, (height - hw) / 2 - 0.3f, hw, (height - hw) / 2 + 0.3f);
    return std::min(slab, Circle(lx, ly, 0, height - hw, hw));
  });
}

// A grave cross standing on the ground at (x, ground).
void GraveCross(Canvas& canvas, float x, float ground, float height, float tilt, Rgba color) {
  const float c = std::cos(tilt), s = std::sin(tilt), t = height * 0.09f;
  canvas.Shape({x - height, ground - 0.4f, x + height, ground + height * 1.2f}, color, [=](float px, float py) {
    const float lx = (px - x) * c + (py - ground) * s, ly = -(px - x) * s + (py - ground) * c;
    const float post = RoundBox(lx, ly, 0, height / 2 - 0.3f, t, height / 2 + 0.3f, t * 0.3f);
    const float bar = RoundBox(lx, ly, 0, height * 0.7f, height * 0.32f, t, t * 0.3f);
    return std::min(post, bar);
  });
}

// A bare branch and, while depth lasts, the two or three branches it forks into.
void Branch(Canvas& canvas, Scatter& scatter, Vec2 from, float angle, float length, float radius, int depth) {
  const Vec2 to{from.x + std::sin(angle) * length, from.y + std::cos(angle) * length};
  const float end = radius * 0.62f;
  const float reach = std::max(radius, end) + canvas.Pixel();
  canvas.Shape({std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach, std::max(from.x, to.x) + reach,
                std::max(from.y, to.y) + reach},
               kNearHill, [=](float x, float y) { return Taper(x, y, from, to, radius, end); });
  if (depth == 0) return;
  const int forks = depth > 2 && scatter.Range(0, 1) < 0.35f ? 3 : 2;
  for (int k = 0; k < forks; ++k) {
    const float spread = (float(k) / float(forks - 1) - 0.5f) * 1.1f;
    Branch(canvas, scatter, to, angle + spread + scatter.Range(-0.25f, 0.25f), length * scatter.Range(0.62f, 0.78f),
           end, depth - 1);
  }
}

void PaintGraveyard(Canvas& canvas) {
  Scatter scatter;
  // Night sky: deep blue overhead, a faint green-grey glow low over the hills.
  canvas.Fill([](float, float y) {
    const Rgba top{0.016f, 0.02f, 0.058f, 1}, mid{0.04f, 0.055f, 0.095f, 1}, low{0.1f, 0.13f, 0.13f, 1};
    return y > 2 ? Mix(mid, top, (y - 2) / 16) : Mix(low, mid, (y + 8) / 10);
  });

  const Vec2 moon{3.4f, 6.6f};
  const float moonRadius = 1.35f;
  for (int k = 0; k < 180; ++k) {
    const float x = scatter.Range(-kHalfW, kHalfW), y = scatter.Range(-5, kHalfH), shine = scatter.Range(0.25f, 0.75f);
    const float r = scatter.Range(0.025f, 0.06f);
    if (std::hypot(x - moon.x, y - moon.y) < moonRadius * 2.2f || y < FarHill(x) + 0.5f) continue;
    canvas.Shape({x - r, y - r, x + r, y + r}, {0.85f, 0.88f, 1, shine * Smooth(-5, 2, y)},
                 [=](float px, float py) { return Circle(px, py, x, y, r); });
  }

  // The moon's halo, then the moon with a few faint seas.
  canvas.Add({-kHalfW, -6, kHalfW, kHalfH}, {0.33f, 0.36f, 0.32f, 1}, [=](float x, float y) {
    const float d = std::max(0.0f, std::hypot(x - moon.x, y - moon.y) - moonRadius);
    return 0.5f * std::exp(-d * 1.6f) + 0.12f * std::exp(-d * 0.35f);
  });
  const Box moonBox{moon.x - moonRadius, moon.y - moonRadius, moon.x + moonRadius, moon.y + moonRadius};
  canvas.Shape(moonBox, {0.84f, 0.85f, 0.74f, 1},
               [=](float x, float y) { return Circle(x, y, moon.x, moon.y, moonRadius); });
  for (const Vec3 sea : {Vec3{-0.45f, 0.35f, 0.42f}, Vec3{0.35f, -0.2f, 0.3f}, Vec3{-0.1f, -0.6f, 0.22f}})
    canvas.Shape(moonBox, {0.68f, 0.69f, 0.6f, 0.6f}, [=](float x, float y) {
      return std::max(Circle(x, y, moon.x + sea.x, moon.y + sea.y, sea.z), Circle(x, y, moon.x, moon.y, moonRadius));
    });

  // Far hills with small stones, a band of mist, then the near hills.
  canvas.Shape({-kHalfW, -kHalfH, kHalfW, -4.5f}, kFarHill, [](float x, float y) { return (y - FarHill(x)) * 0.9f; });
  for (const Vec3 stone : {Vec3{-4.1f, 0.34f, 0.5f}, Vec3{-3.3f, 0.3f, 0.42f}, Vec3{0.6f, 0.3f, 0.46f},
                           Vec3{5.2f, 0.36f, 0.52f}, Vec3{6.1f, 0.3f, 0.4f}, Vec3{-13.5f, 0.32f, 0.46f},
                           Vec3{-16.2f, 0.3f, 0.4f}, Vec3{12.4f, 0.34f, 0.5f}, Vec3{18.8f, 0.3f, 0.44f}})
    Tombstone(canvas, stone.x, FarHill(stone.x) - 0.1f, stone.y, stone.z, std::clamp(0.05f * stone.x, -0.31f, 0.31f),
              kFarHill);
  GraveCross(canvas, -1.6f, FarHill(-1.6f) - 0.1f, 0.7f, 0.06f, kFarHill);
  canvas.Add({-kHalfW, -12, kHalfW, -4}, {0.07f, 0.09f, 0.09f, 1},
             [](float x, float y) { return std::exp(-std::pow((y - NearHill(x) - 0.9f) / 1.1f, 2.0f)); });
  canvas.Shape({-kHalfW, -kHalfH, kHalfW, -8}, kNearHill, [](float x, float y) { return (y - NearHill(x)) * 0.92f; });

  // The graves and the tree on the near hills, in the hills' own black.
  struct Grave {
    float x, width, height, tilt;
    bool cross;
  };
  for (const Grave g : {Grave{-3.4f, 0.9f, 1.45f, -0.06f, false}, Grave{-1.9f, 0, 1.9f, 0.05f, true},
                        Grave{-0.3f, 1.15f, 1.25f, 0.02f, false}, Grave{1.5f, 0.8f, 1.7f, 0.13f, false},
                        Grave{3.1f, 0, 1.6f, -0.1f, true}, Grave{4.7f, 1.0f, 1.35f, -0.04f, false},
                        Grave{6.5f, 0.85f, 1.55f, 0.08f, false}, Grave{8.6f, 0, 1.8f, 0.04f, true},
                        // Out at the sides, seen in a landscape window.
                        Grave{-9.6f, 0.95f, 1.5f, 0.07f, false}, Grave{-11.9f, 0, 1.75f, -0.05f, true},
                        Grave{-14.2f, 1.1f, 1.3f, -0.1f, false}, Grave{-17.8f, 0.8f, 1.6f, 0.04f, false},
                        Grave{-20.3f, 0, 1.9f, 0.08f, true}, Grave{11.2f, 1.05f, 1.4f, -0.07f, false},
                        Grave{13.4f, 0.85f, 1.65f, 0.1f, false}, Grave{15.6f, 0, 1.7f, -0.04f, true},
                        Grave{20.6f, 0.95f, 1.45f, 0.05f, false}, Grave{22.4f, 0.8f, 1.2f, -0.12f, false}})
    if (g.cross)
      GraveCross(canvas, g.x, NearHill(g.x) - 0.15f, g.height, g.tilt, kNearHill);
    else
      Tombstone(canvas, g.x, NearHill(g.x) - 0.15f, g.width, g.height, g.tilt, kNearHill);
  Branch(canvas, scatter, {-6.2f, NearHill(-6.2f) - 0.3f}, 0.06f, 2.9f, 0.3f, 6);
  Branch(canvas, scatter, {17.9f, NearHill(17.9f) - 0.3f}, -0.1f, 2.5f, 0.27f, 6);
}

// ---- Circus ----

constexpr Vec2 kApex{0, 15.5f};
constexpr float kStripe = 0.1f;  // radians of the fan per stripe
float TentFloor(float x) { return -8.8f + 0.006f * x * x; }

// The tent's wall: stripes fanning out from the apex, each a fold of cloth
// that is brightest along its middle.
Rgba TentWall(float x, float y, float pixel) {
  const Rgba red{0.33f, 0.056f, 0.066f, 1}, cream{0.4f, 0.35f, 0.28f, 1};
  const float dx = x - kApex.x, dy = kApex.y - y, reach = std::hypot(dx, dy);
  const float a = std::atan2(dx, dy) / kStripe + 0.5f, f = a - std::floor(a);
  const bool isRed = (int64_t(std::floor(a)) & 1) == 0;
  // Blending towards the neighbouring stripe over the pixel at a seam keeps the seams smooth.
  const float seam = std::min(f, 1 - f) * kStripe * reach / pixel;
  const float own = std::clamp(0.5f + seam, 0.0f, 1.0f);
  const Rgba c = isRed ? Mix(cream, red, own) : Mix(red, cream, own);
  const float fold = 0.74f + 0.26f * std::sin(kPi * f);
  return {c.r * fold, c.g * fold, c.b * fold, 1};
}

// A cheap per-pixel grain for the sawdust, from the pixel's position.
float Grain(float x, float y, float pixel) {
  const uint32_t i = uint32_t(int32_t(std::floor(x / pixel))), j = uint32_t(int32_t(std::floor(y / pixel)));
  uint32_t h = i * 73856093u ^ j * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffff) / 65535.0f;
}

// The approximate distance to an ellipse's outline (negative inside).
float Ellipse(float x, float y, Vec2 centre, Vec2 radii) {
  const float px = (x - centre.x) / radii.x, py = (y - centre.y) / radii.y;
  const float k1 = std::hypot(px, py), k2 = std::hypot(px / radii.x, py / radii.y);
  return k2 > 0 ? k1 * (k1 - 1) / k2 : -std::min(radii.x, radii.y);
}

void PaintCircus(Canvas& canvas) {
  const float pixel = canvas.Pixel();
  canvas.Fill([pixel](float x, float y) {
    if (y > TentFloor(x) + 0.5f) return TentWall(x, y, pixel);
    const float g = 0.9f + 0.2f * Grain(x, y, pixel);
    return Rgba{0.3f * g, 0.21f * g, 0.12f * g, 1};
  });
  // The edge where the wall meets the floor, drawn as a shape so that it is smooth.
  canvas.Shape({-kHalfW, -12, kHalfW, -4.5f}, {0.3f, 0.21f, 0.12f, 1},
               [](float x, float y) { return y - TentFloor(x); });
  // The wall's foot lies in shadow; a spotlight warms the ring.
  canvas.Darken([](float x, float y) {
    const float base = TentFloor(x);
    return y > base ? 0.45f + 0.55f * Smooth(base, base + 3.5f, y) : 0.8f + 0.2f * Smooth(-14, base, y);
  });
  const Vec2 ring{0, -12.8f}, ringRadii{10.4f, 2.7f};
  canvas.Add({-kHalfW, -kHalfH, kHalfW, -7}, {0.16f, 0.12f, 0.07f, 1}, [=](float x, float y) {
    const float d = std::hypot((x - ring.x) / 8.5f, (y - ring.y) / 2.6f);
    return std::exp(-d * d);
  });
  // The ring's curb: a red band with a cream top edge.
  canvas.Shape({-kHalfW, -kHalfH, kHalfW, -9}, {0.36f, 0.06f, 0.07f, 1},
               [=](float x, float y) { return std::abs(Ellipse(x, y, ring, ringRadii) - 0.22f) - 0.26f; });
  canvas.Shape({-kHalfW, -kHalfH, kHalfW, -9}, {0.55f, 0.48f, 0.38f, 1},
               [=](float x, float y) { return std::abs(Ellipse(x, y, ring, ringRadii) - 0.44f) - 0.07f; });

  // Bunting on a sagging string across the tent.
  const auto line = [](float x) { return 7.2f + 2.8f * (x / kHalfW) * (x / kHalfW); };
  const Rgba flags[4] = {
      {0.55f, 0.42f, 0.12f, 1}, {0.12f, 0.3f, 0.32f, 1}, {0.5f, 0.46f, 0.38f, 1}, {0.2f, 0.24f, 0.45f, 1}};
  int k = 0;
  for (float x = 0.6f - kHalfW; x < kHalfW; x += 1.2f, ++k) {
    const Vec2 a{x - 0.42f, line(x - 0.42f)}, b{x + 0.42f, line(x + 0.42f)}, tip{x, line(x) - 0.95f};
    canvas.Shape({a.x, tip.y, b.x, std::max(a.y, b.y)}, flags[k % 4],
                 [=](float px, float py) { return Triangle(px, py, a, b, tip); });
  }
  canvas.Shape({-kHalfW, 7, kHalfW, 10.5f}, {0.1f, 0.07f, 0.05f, 1},
               [&](float x, float y) { return std::abs(y - line(x)) - 0.03f; });

  // Shadow up under the roof and towards the sides.
  canvas.Darken([](float x, float y) {
    const float roof = 1 - 0.75f * Smooth(3, 15.5f, y);
    return roof * (1 - 0.45f * Smooth(4, 14, std::hypot(x * 1.25f, y * 0.7f)));
  });
}

// A backdrop quad showing `paint`'s picture, scaled to cover the view of the camera held by `view`.
void Backdrop(AssetRegistry& assets, const char* name, void (*paint)(Canvas&),
              Quendrix::Variables::TransformVariable* view) {
  Canvas canvas(kBackdropPixelsWide, kBackdropPixelsHigh, kBackdropWidth, kBackdropHeight);
  paint(canvas);
  const std::string n = name;
  auto& texture = assets.Create<platform::render::Texture>(n + "Texture", kBackdropPixelsWide, kBackdropPixelsHigh,
                                                           canvas.ToRgba8());
  auto& mesh = assets.Create<platform::render::Mesh>(n + "Mesh");
  const float hw = kBackdropWidth / 2, hh = kBackdropHeight / 2;
  // Corners bottom-left, top-left, bottom-right, top-right; v = 0 is the picture's top row.
  mesh.SetPositions(
      {{-hw, -hh, kBackdropDepth}, {-hw, hh, kBackdropDepth}, {hw, -hh, kBackdropDepth}, {hw, hh, kBackdropDepth}});
  mesh.SetUvs({{0, 1}, {0, 0}, {1, 1}, {1, 0}});
  mesh.SetTriangles({0, 1, 2, 2, 1, 3});
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  auto& look = assets.Create<platform::render::Material>(n + "Look", platform::render::ShaderKind::Unlit);
  look.MainTexture = &texture;
  const platform::render::Mesh* m = &mesh;
  assets.Create<platform::scene::ObjectTemplate>(
      name, [m, &look, n, view](platform::scene::Scene& scene) -> platform::scene::SceneObject& {
        auto& o = scene.CreateObject(n);
        o.AddComponent<platform::render::MeshRenderer>(m, &look);
        auto& fitter = o.AddComponent<Quendrix::CameraTools::BackdropFitter>();
        fitter._view = view;
        fitter.Size = {kBackdropWidth, kBackdropHeight};
        fitter.Depth = kBackdropDepth;
        return o;
      });
}

}  // namespace

void InstallBackdrops(AssetRegistry& assets) {
  if (assets.Find<platform::scene::ObjectTemplate>(kGraveyardBackground)) return;
  auto* view = &assets.Create<Quendrix::Variables::TransformVariable>(kBackdropView);
  Backdrop(assets, kGraveyardBackground, PaintGraveyard, view);
  Backdrop(assets, kCircusBackground, PaintCircus, view);
}

}  // namespace content
