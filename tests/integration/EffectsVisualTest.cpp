// The effects drawn through the OpenGL backend: splats, the blade's flash, a
// floating score, a HUD message and the multiplier bar in play, in English
// and in Russian; green blood must give green splats on screen. Needs an X
// display with OpenGL 3.3 (the tests run under xvfb-run); skipped without
// one. With HACKLANDS_SCREENSHOTS set to a folder, the frames are saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Scripts/Hacklands/UIMessage.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/TextLabel.h"
#include "tests/integration/EffectsStage.h"
#include "tests/support/GlWindow.h"

namespace effects_testing {
namespace {

using platform::render::GlBackend;
using Quendrix::DismemberDoll::BodyPart;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Pixel {
  int r, g, b;
};

class EffectsVisualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testing_support::OpenTestWindow(kWidth, kHeight, error);
    if (!window) GTEST_SKIP() << error;
    window->DrawableSize(width, height);
    if (!NewStage()) GTEST_SKIP() << error;
  }
  void TearDown() override { DropStage(); }

  // A fresh stage drawn by a GPU backend of its own.
  bool NewStage() {
    DropStage();
    auto backend = testing_support::OpenGlBackend(error);
    if (!backend) return false;
    stage = std::make_unique<EffectsStage>();
    stage->render->SetScreenSize(width, height);
    stage->render->SetBackend(std::move(backend));
    stage->WarmUp();
    return true;
  }
  void DropStage() {
    if (stage) stage->render->SetBackend(nullptr);  // GPU objects go while the context lives
    stage.reset();
  }

  void Draw() {
    stage->world.Step();
    GlBackend::ReadPixels(width, height, pixels);
  }
  Pixel AtWorld(const Vec3& w) const {
    const Vec3 s = stage->camera->WorldToScreenPoint(w);
    const int px = int(s.x), py = height - 1 - int(s.y);
    const uint8_t* p = &pixels[(size_t(py) * size_t(width) + size_t(px)) * 4];
    return {p[0], p[1], p[2]};
  }
  void Save(const char* name) const {
    testing_support::SaveSnapshot("HACKLANDS_SCREENSHOTS", name, width, height, pixels);
  }

  // A moment of play: cuts, a stroke, a score on its way and a message.
  void Play(int language) {
    stage->SetLanguage(language);
    stage->lower->SetValue(1000);
    stage->upper->SetValue(3000);
    stage->score->SetValue(2000);
    stage->multiplier->SetValue(3);
    for (const Vec3& cut : {Vec3(-1.6f, 1.2f, 0), Vec3(1.4f, 2.4f, 0), Vec3(0.6f, -1.8f, 0), Vec3(-0.8f, -0.4f, 0)}) {
      stage->Cut(cut);
      stage->world.Step();
    }
    stage->Float({1.6f, -1.2f, 0}, 5, 3);
    stage->world.Step(8);
    stage->messages->ShowMessage(stage->world.engine.Assets().Find<Quendrix::DataAssets::TextItem>("msg.headshot"));
    stage->Slice({-1.6f, -1.8f, -5}, {-0.4f, -0.9f, -5});  // near points 5 from the camera
    stage->world.Step(6);
    Draw();
  }

  std::unique_ptr<platform::app::Window> window;
  std::unique_ptr<EffectsStage> stage;
  std::string error;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(EffectsVisualTest, EffectsInPlayInEnglishAndRussian) {
  Play(0);
  Save("effects_en.png");
  // The splat at the first cut covers the background with dark red.
  const Pixel splat = AtWorld({-1.6f, 1.2f, -1});
  EXPECT_GT(splat.r, splat.g + 40);
  EXPECT_GT(splat.r, splat.b + 30);
  ASSERT_TRUE(NewStage()) << error;
  Play(1);
  Save("effects_ru.png");
  EXPECT_EQ(stage->messages->_messages[0]->_uiText->Text(), "ХЕДШОТ!");
}

TEST_F(EffectsVisualTest, GreenBloodGivesGreenSplats) {
  struct Case {
    bool green;
    Vec3 cut;
  };
  for (const Case& c : {Case{true, {-1, -2, 0}}, Case{false, {1, -2, 0}}}) {
    BodyPart::Green = c.green;
    stage->Cut(c.cut);
    stage->world.Step();
  }
  Draw();
  Save("effects_green.png");
  const Pixel green = AtWorld({-1, -2, -1});
  const Pixel red = AtWorld({1, -2, -1});
  EXPECT_GT(green.g, green.r + 30);
  EXPECT_GT(green.g, green.b + 30);
  EXPECT_GT(red.r, red.g + 40);
}

}  // namespace
}  // namespace effects_testing
