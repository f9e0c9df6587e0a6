/*
 * Paints shapes given as distance functions into a float RGBA picture and saves it as a PNG. Paint
 * turns each pixel's distance into coverage and blends the colour over what earlier calls left, so
 * the order of calls is the order of the layers. Colours stay unpremultiplied until Save rounds
 * them to bytes.
 */
#include "tools/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Png.h"

namespace tools {

namespace {
// Coverage of a shape at distance d, with a one-pixel soft edge.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
}  // namespace

float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
  // With half size 10 and r = 2, a point 12 right of the centre has qx = 4 and qy = -8, giving 4 +
  // 0 - 2 = 2 outside.
  const float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(float px, float py, float cx, float cy, float r) { return std::hypot(px - cx, py - cy) - r; }

float Segment(float px, float py, float ax, float ay, float bx, float by, float r) {
  const float x = px - ax, y = py - ay, dx = bx - ax, dy = by - ay;
  // The clamp pins the nearest point to the ends, which rounds the caps. a and b must differ, as
  // their squared distance divides.
  const float t = std::clamp((x * dx + y * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - dx * t, y - dy * t) - r;
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), Rgba{0, 0, 0, 0}) {}

void Canvas::Paint(const Distance& distance, const Colour& colour) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      const float cover = Cover(distance(fx, fy));
      if (cover <= 0) continue;
      Rgba c = colour(fx, fy);
      c.a *= cover;
      Rgba& d = px_[size_t(y) * size_t(w_) + size_t(x)];
      // Dividing by the new alpha keeps edges from darkening: half-covered white over an empty
      // pixel stays white at alpha 0.5.
      const float a = c.a + d.a * (1 - c.a);
      if (a <= 0) continue;
      d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
      d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
      d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
      d.a = a;
    }
}

bool Canvas::Save(const std::string& path, std::string& error) const {
  std::vector<uint8_t> bytes;
  bytes.reserve(px_.size() * 4);
  for (const Rgba& p : px_)
    for (float v : {p.r, p.g, p.b, p.a}) bytes.push_back(uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
  return platform::render::WritePng(path, w_, h_, bytes, error);
}

}  // namespace tools
