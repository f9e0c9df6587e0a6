// icongen: draws the program's icon, a zombie's head cut by a blade's slash
// on a dark red tile, at every size the desktop asks for, into the layout of
// an icon theme: OUTPUT_FOLDER/NxN/apps/hacklands.png.
//
//   icongen OUTPUT_FOLDER     (the install copies it to share/icons/hicolor)
//
// The shapes are drawn in unit coordinates (0..1, y down) and scaled to each
// size, so every size is drawn afresh rather than shrunk from the largest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/canvas/Canvas.h"

namespace {

using tools::Canvas;
using tools::Circle;
using tools::Rgba;
using tools::RoundedBox;
using tools::Segment;

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

Canvas Icon(int size) {
  Canvas c(size, size);
  const float s = float(size);
  // A shape given in unit coordinates, measured in pixels.
  auto unit = [s](auto shape) { return [s, shape](float x, float y) { return shape(x / s, y / s) * s; }; };
  auto flat = [](Rgba colour) { return [colour](float, float) { return colour; }; };

  // The tile: dark red, lighter at the top.
  c.Paint(unit([](float x, float y) { return RoundedBox(x, y, 0.5f, 0.5f, 0.46f, 0.46f, 0.18f); }),
          [s](float, float y) {
            const float t = y / s;
            return Rgba{0.42f - 0.22f * t, 0.03f, 0.05f, 1};
          });
  // The head: a rounded skull over a narrower jaw, sickly green, darker below.
  auto head = [](float x, float y) {
    const float skull = Circle(x, y, 0.5f, 0.46f, 0.3f);
    const float jaw = RoundedBox(x, y, 0.5f, 0.68f, 0.2f, 0.12f, 0.1f);
    return std::min(skull, jaw);
  };
  c.Paint(unit([head](float x, float y) { return head(x, y) - 0.025f; }), flat({0.06f, 0.1f, 0.04f, 1}));
  c.Paint(unit(head), [s](float, float y) {
    const float t = y / s;
    return Rgba{0.52f - 0.2f * t, 0.72f - 0.25f * t, 0.3f - 0.1f * t, 1};
  });
  // Sunken eyes with yellow pupils, the left one larger.
  c.Paint(unit([](float x, float y) {
            return std::min(Circle(x, y, 0.38f, 0.45f, 0.085f), Circle(x, y, 0.63f, 0.46f, 0.07f));
          }),
          flat({0.08f, 0.1f, 0.05f, 1}));
  c.Paint(unit([](float x, float y) {
            return std::min(Circle(x, y, 0.39f, 0.46f, 0.03f), Circle(x, y, 0.62f, 0.47f, 0.025f));
          }),
          flat({0.98f, 0.9f, 0.3f, 1}));
  // A stitched mouth: a dark line crossed by short stitches.
  c.Paint(unit([](float x, float y) {
            float d = Segment(x, y, 0.38f, 0.7f, 0.62f, 0.7f, 0.018f);
            for (float sx : {0.42f, 0.5f, 0.58f}) d = std::min(d, Segment(x, y, sx, 0.66f, sx, 0.74f, 0.012f));
            return d;
          }),
          flat({0.1f, 0.08f, 0.05f, 1}));
  // The slash: a soft glow under a bright blade from the bottom left to the top right,
  // pointed at both ends (at least a pixel wide, so that it shows at the smallest size).
  const float minWidth = 0.6f / s;
  auto blade = [minWidth](float width) {
    return [minWidth, width](float x, float y) {
      const float ax = 0.1f, ay = 0.88f, bx = 0.9f, by = 0.12f;
      const float dx = bx - ax, dy = by - ay;
      const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
      const float taper = std::sin(t * 3.14159265f);
      return Segment(x, y, ax, ay, bx, by, 0) - std::max(width * taper, minWidth);
    };
  };
  c.Paint(unit(blade(0.07f)), flat({1, 0.85f, 0.85f, 0.35f}));
  c.Paint(unit(blade(0.03f)), flat({1, 1, 1, 1}));
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icongen OUTPUT_FOLDER\n");
    return 2;
  }
  bool ok = true;
  for (int size : kSizes) {
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / dimensions / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!Icon(size).Save((folder / "hacklands.png").string(), error)) {
      std::fprintf(stderr, "icongen: %s\n", error.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
