// uigen: draws the menus' pictures (buttons, panels, switches, icons) into
// PNG files. Shapes are signed-distance fields sampled once per pixel, so
// edges are smooth at any size. Pictures are light grey so that the menus
// can tint them; the switches and icons carry their own colours.
//
//   uigen OUTPUT_FOLDER     (the game reads assets/textures/ui)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Png.h"

namespace {

struct Rgba8 {
  float r, g, b, a;
};

// Distance from p to a rounded box centred at c with half size h and corner radius r (negative inside).
float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(float px, float py, float cx, float cy, float r) { return std::hypot(px - cx, py - cy) - r; }

// Coverage of a shape at distance d, with a one-pixel soft edge.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h)) {}
  int W() const { return w_; }
  int H() const { return h_; }
  // Paints `colour(x, y)` over every pixel where `distance(x, y)` covers it.
  void Paint(const std::function<float(float, float)>& distance, const std::function<Rgba8(float, float)>& colour) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        const float cover = Cover(distance(fx, fy));
        if (cover <= 0) continue;
        Rgba8 c = colour(fx, fy);
        c.a *= cover;
        Rgba8& d = px_[size_t(y) * size_t(w_) + size_t(x)];
        const float a = c.a + d.a * (1 - c.a);
        if (a <= 0) continue;
        d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
        d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
        d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
        d.a = a;
      }
  }
  bool Save(const std::string& path) const {
    std::vector<uint8_t> bytes;
    bytes.reserve(px_.size() * 4);
    for (const Rgba8& p : px_)
      for (float v : {p.r, p.g, p.b, p.a}) bytes.push_back(uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
    std::string error;
    if (platform::render::WritePng(path, w_, h_, bytes, error)) return true;
    std::fprintf(stderr, "uigen: %s\n", error.c_str());
    return false;
  }

 private:
  int w_, h_;
  std::vector<Rgba8> px_;
};

Rgba8 Grey(float v, float a = 1) { return {v, v, v, a}; }

// A raised button: a dark rim, a top-lit face and a soft shine on its upper half.
Canvas Button(int w, int h) {
  Canvas c(w, h);
  const float cx = w / 2.0f, cy = h / 2.0f, r = h * 0.32f;
  c.Paint([&](float x, float y) { return RoundedBox(x, y, cx, cy + 3, cx - 2, cy - 5, r); },
          [](float, float) { return Grey(0, 0.35f); });  // drop shadow
  c.Paint([&](float x, float y) { return RoundedBox(x, y, cx, cy - 2, cx - 4, cy - 6, r); },
          [](float, float) { return Grey(0.55f); });
  c.Paint([&](float x, float y) { return RoundedBox(x, y, cx, cy - 2, cx - 10, cy - 12, r - 6); },
          [&](float, float y) { return Grey(1.0f - 0.22f * (y / float(h))); });
  c.Paint([&](float x, float y) { return RoundedBox(x, y, cx, cy * 0.62f, cx - 22, cy * 0.34f, r * 0.5f); },
          [](float, float) { return Grey(1, 0.18f); });
  return c;
}

// A panel behind a menu's buttons: a rounded sheet with a light rim.
Canvas Panel(int w, int h) {
  Canvas c(w, h);
  const float cx = w / 2.0f, cy = h / 2.0f, r = 48;
  c.Paint([&](float x, float y) { return RoundedBox(x, y, cx, cy, cx - 2, cy - 2, r); },
          [](float, float) { return Grey(0.85f); });
  c.Paint([&](float x, float y) { return RoundedBox(x, y, cx, cy, cx - 8, cy - 8, r - 6); },
          [&](float, float y) { return Grey(1.0f - 0.12f * (y / float(h))); });
  return c;
}

// An on/off switch: a pill track with a round knob, left and grey when off, right and green when on.
Canvas Switch(bool on) {
  const int w = 224, h = 112;
  Canvas c(w, h);
  const float cy = h / 2.0f, r = cy - 6;
  const Rgba8 track = on ? Rgba8{0.20f, 0.72f, 0.30f, 1} : Rgba8{0.42f, 0.42f, 0.45f, 1};
  c.Paint([&](float x, float y) { return RoundedBox(x, y, w / 2.0f, cy, w / 2.0f - 4, cy - 4, cy - 4); },
          [](float, float) { return Grey(0.1f, 0.9f); });
  c.Paint([&](float x, float y) { return RoundedBox(x, y, w / 2.0f, cy, w / 2.0f - 8, cy - 8, cy - 8); },
          [&](float, float) { return track; });
  const float kx = on ? w - cy : cy;
  c.Paint([&](float x, float y) { return Circle(x, y, kx, cy + 3, r - 4); },
          [](float, float) { return Grey(0, 0.3f); });
  c.Paint([&](float x, float y) { return Circle(x, y, kx, cy, r - 6); },
          [&](float, float y) { return Grey(1.0f - 0.15f * (y / float(h))); });
  return c;
}

// A round icon button (pause bars or a back arrow) on a dark disc.
Canvas Icon(bool pause) {
  const int s = 128;
  Canvas c(s, s);
  const float m = s / 2.0f;
  c.Paint([&](float x, float y) { return Circle(x, y, m, m, m - 3); }, [](float, float) { return Grey(0.05f, 0.75f); });
  c.Paint([&](float x, float y) { return std::fabs(Circle(x, y, m, m, m - 7)) - 2.5f; },
          [](float, float) { return Grey(1, 0.85f); });
  if (pause) {
    c.Paint(
        [&](float x, float y) {
          return std::min(RoundedBox(x, y, m - 15, m, 8, 26, 3), RoundedBox(x, y, m + 15, m, 8, 26, 3));
        },
        [](float, float) { return Grey(1); });
  } else {
    // A left arrow: a shaft and two strokes meeting at the tip.
    auto segment = [](float x, float y, float ax, float ay, float bx, float by, float r) {
      const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
      const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
      return std::hypot(px - dx * t, py - dy * t) - r;
    };
    c.Paint(
        [&](float x, float y) {
          const float shaft = segment(x, y, m - 26, m, m + 28, m, 7);
          const float up = segment(x, y, m - 26, m, m - 2, m - 24, 7);
          const float down = segment(x, y, m - 26, m, m - 2, m + 24, 7);
          return std::min({shaft, up, down});
        },
        [](float, float) { return Grey(1); });
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: uigen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string out = argv[1];
  const struct {
    const char* name;
    Canvas picture;
  } pictures[] = {
      {"button.png", Button(768, 176)},    {"panel.png", Panel(460, 360)},    {"panel_tall.png", Panel(480, 880)},
      {"panel_wide.png", Panel(460, 230)}, {"switch_off.png", Switch(false)}, {"switch_on.png", Switch(true)},
      {"icon_pause.png", Icon(true)},      {"icon_back.png", Icon(false)},
  };
  bool ok = true;
  for (const auto& p : pictures) ok = p.picture.Save(out + "/" + p.name) && ok;
  return ok ? 0 : 1;
}
