// The game in play drawn through the OpenGL backend at portrait, landscape and
// doubled window sizes, in both modes: the backdrop covers the whole window
// and the graveyard's moon stays round whatever the window's shape. Needs an
// X display with OpenGL 3.3 (the tests run under xvfb-run); skipped without
// one. With HACKLANDS_SCREENSHOTS set to a folder, the frames are saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/scene/Scene.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ScreenSize.h"
#include "tests/support/GlWindow.h"

namespace game_testing {
namespace {

using platform::core::Vec3;
using platform::render::GlBackend;

struct Pixel {
  int r, g, b;
  int Luma() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

// One frame of the game scene as drawn into a window of its own.
class Frame {
 public:
  Frame(int width, int height) : width_(width), height_(height) {}

  // Plays `mode` headless until zombies fly, then draws a frame through the GPU; false when it cannot.
  bool Draw(const char* mode, std::string& error) {
    window_ = testing_support::OpenTestWindow(width_, height_, error);
    if (!window_) return false;
    world_ = std::make_unique<GameWorld>(data_.path);
    render_ = world_->engine.Get<platform::render::RenderSystem>();
    render_->SetScreenSize(width_, height_);
    world_->StartGame(world_->engine.Assets().Find<Hacklands::GameMode>(mode));
    if (world_->StepUntil([this] { return !world_->Flying().empty(); }) < 0) {
      error = "no zombie flew";
      return false;
    }
    world_->Step(20);
    auto backend = testing_support::OpenGlBackend(error);
    if (!backend) return false;
    render_->SetBackend(std::move(backend));
    world_->Step(2);
    GlBackend::ReadPixels(width_, height_, pixels_);
    return true;
  }
  ~Frame() {
    if (render_) render_->SetBackend(nullptr);  // GPU objects go while the context lives
  }

  // The pixel at screen point (x, y), origin at the bottom left.
  Pixel At(int x, int y) const {
    const uint8_t* p = &pixels_[(size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // Screen pixel of a world point through the game camera.
  Vec3 Screen(const Vec3& world) const { return Camera().WorldToScreenPoint(world); }
  const platform::render::Camera& Camera() const {
    return *Scene().FindObject("Camera")->GetComponent<platform::render::Camera>();
  }
  platform::scene::Scene& Scene() const { return *world_->engine.Scenes().GetSceneByBuildIndex(content::kGameScene); }
  // The backdrop the mode put up.
  const platform::scene::Transform& Backdrop(const char* name) const {
    return Scene().FindObject(name)->GetTransform();
  }

  void Save(const std::string& name) const {
    testing_support::SaveSnapshot("HACKLANDS_SCREENSHOTS", name, width_, height_, pixels_);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  DataFolder data_{"play-visual"};
  std::unique_ptr<platform::app::Window> window_;
  std::unique_ptr<GameWorld> world_;
  platform::render::RenderSystem* render_ = nullptr;
  std::vector<uint8_t> pixels_;
};

using Size = ScreenSize;
constexpr Size kSizes[] = {{540, 960}, {960, 540}, {1080, 1920}};

// How far the bright disc around screen point (x, y) reaches left, right, down and up.
struct Reach {
  int left = 0, right = 0, down = 0, up = 0;
};
Reach DiscAround(const Frame& f, int x, int y, int minLuma) {
  Reach r;
  const auto bright = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < f.Width() && py < f.Height() && f.At(px, py).Luma() >= minLuma;
  };
  while (bright(x - r.left - 1, y)) ++r.left;
  while (bright(x + r.right + 1, y)) ++r.right;
  while (bright(x, y - r.down - 1)) ++r.down;
  while (bright(x, y + r.up + 1)) ++r.up;
  return r;
}

TEST(PlayFieldVisualTest, TheBackdropCoversTheWindowAndTheMoonStaysRound) {
  for (const char* mode : {"Classic", "Clown"})
    for (const Size& size : kSizes) {
      SCOPED_TRACE(std::string(mode) + " " + size.Name());
      Frame frame(size.width, size.height);
      std::string error;
      if (!frame.Draw(mode, error)) GTEST_SKIP() << "no OpenGL window of " << size.Name() << " here: " << error;
      frame.Save(std::string("play_") + mode + "_" + size.Name() + ".png");
      // The camera's clear colour shows nowhere along the window's edges: the backdrop reaches them.
      const platform::core::Rgba clear = frame.Camera().BackgroundColor();
      const Pixel background{int(clear.r * 255 + 0.5f), int(clear.g * 255 + 0.5f), int(clear.b * 255 + 0.5f)};
      int bare = 0;
      for (int i = 0; i <= 16; ++i)
        for (const auto& [x, y] :
             {std::pair{(size.width - 1) * i / 16, 0}, std::pair{(size.width - 1) * i / 16, size.height - 1},
              std::pair{0, (size.height - 1) * i / 16}, std::pair{size.width - 1, (size.height - 1) * i / 16}}) {
          const Pixel p = frame.At(x, y);
          if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) < 6) ++bare;
        }
      EXPECT_EQ(bare, 0);
      if (std::string(mode) != "Classic") continue;
      // The moon, painted round at (3.4, 6.6) of the picture, is as wide as it is high on screen.
      const Vec3 moon = frame.Backdrop("GraveyardBackground").TransformPoint({3.4f, 6.6f, 14});
      const Vec3 at = frame.Screen(moon);
      const Reach r = DiscAround(frame, int(at.x), int(at.y), 150);
      const float wide = float(r.left + r.right + 1), high = float(r.down + r.up + 1);
      EXPECT_GT(high, 8.0f) << "no moon at " << at.x << ", " << at.y;
      EXPECT_NEAR(wide / high, 1.0f, 0.08f) << wide << " x " << high;
    }
}

}  // namespace
}  // namespace game_testing
