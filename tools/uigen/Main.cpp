// uigen: draws the menus' pictures (buttons, panels, switches, icons) into
// PNG files. Shapes are signed-distance fields sampled once per pixel, so
// edges are smooth at any size. Pictures are light grey so that the menus
// can tint them; the switches and icons carry their own colours.
//
//   uigen OUTPUT_FOLDER     (the game reads assets/textures/ui)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/canvas/Canvas.h"

namespace {

using tools::Canvas;
using tools::Circle;
using tools::Grey;
using tools::Rgba;
using tools::RoundedBox;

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
  const Rgba track = on ? Rgba{0.20f, 0.72f, 0.30f, 1} : Rgba{0.42f, 0.42f, 0.45f, 1};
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
    c.Paint(
        [&](float x, float y) {
          const float shaft = tools::Segment(x, y, m - 26, m, m + 28, m, 7);
          const float up = tools::Segment(x, y, m - 26, m, m - 2, m - 24, 7);
          const float down = tools::Segment(x, y, m - 26, m, m - 2, m + 24, 7);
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
  for (const auto& p : pictures) {
    std::string error;
    if (p.picture.Save(out + "/" + p.name, error)) continue;
    std::fprintf(stderr, "uigen: %s\n", error.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
