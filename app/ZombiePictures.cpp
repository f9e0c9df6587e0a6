// Draws the zombies for the record: intact, with the head, an arm or the
// torso cut, in green blood and with blood hidden, in front of the graveyard
// (the classic zombie) and the circus (the clown), in a window of the given
// size. Each scene's shots go into one small contact sheet, a PNG per scene;
// with --full every shot is also written at the window's size:
//   zombie_pictures OUT_DIR WIDTH HEIGHT [--full]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/DismemberDoll/Sliceable.h"
#include "Scripts/Slice/SliceSegment.h"
#include "content/Backdrops.h"
#include "content/SavedRecord.h"
#include "content/ZombieLooks.h"
#include "content/ZombieTemplate.h"
#include "platform/app/Window.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace {

using platform::core::Vec3;
using Quendrix::DismemberDoll::BodyPart;
using Quendrix::DismemberDoll::Doll;

struct Shot {
  const char* name;
  std::vector<const char*> cuts;  // the bones of the parts cut
  bool green, bloodShown;
};

const Shot kShots[] = {
    {"intact", {}, false, true},
    {"head", {"Head"}, false, true},
    {"arm", {"UpperArmL"}, false, true},
    {"torso", {"Chest"}, false, true},
    {"green", {"Head", "UpperArmR"}, true, true},
    {"bloodless", {"Head", "UpperArmR"}, false, false},
};
constexpr int kColumns = 3, kRows = 2;

BodyPart* PartOn(Doll& doll, const char* bone) {
  for (BodyPart* part : doll._parts)
    if (part->Object().Name() == bone) return part;
  return nullptr;
}

// A stroke across the part, as the blade would make it.
void Slice(BodyPart& part, Vec3 step) {
  Quendrix::Slicer::SliceSegment segment;
  segment.NearStart = part.GetPos() - step * 0.5f + Vec3(0, 0, -1);
  segment.NearEnd = segment.NearStart + step;
  segment.FarStart = segment.NearStart + Vec3(0, 0, 2);
  segment.FarEnd = segment.NearEnd + Vec3(0, 0, 2);
  part._sliceTrigger->Slice(segment);
}

// One shot: a fresh world with the backdrop, the zombie, the cuts, a few frames of flight.
std::vector<uint8_t> Take(platform::render::GlBackend*& backendSlot, int width, int height, const char* backdrop,
                          bool clown, const Shot& shot) {
  platform::scene::Engine engine;
  auto& physics = engine.AddSystem<platform::physics::PhysicsWorld>();
  auto& render = engine.AddSystem<platform::render::RenderSystem>();
  auto backend = std::make_unique<platform::render::GlBackend>();
  backendSlot = backend.get();
  render.SetBackend(std::move(backend));
  render.SetScreenSize(width, height);
  engine.Scenes().Register(1, "Pictures", [](platform::scene::Scene&) {});
  platform::scene::Scene& scene = engine.Scenes().LoadSceneNow(1);
  auto& assets = engine.Assets();
  content::ZombieLayers layers;
  content::ApplyZombieLayerRules(physics, layers);
  assets.Create<Quendrix::DataAssets::PrefsToggle>(content::kBloodShownSetting).SetOn(shot.bloodShown);
  BodyPart::Green = shot.green;

  auto& cameraObject = scene.CreateObject("Camera");
  // A little above the shoulders, looking down on them, so that cuts facing up show.
  cameraObject.GetTransform().SetPosition({0.3f, 2.3f, -3.4f});
  cameraObject.GetTransform().SetEulerAngles({17, -5, 0});
  auto& camera = cameraObject.AddComponent<platform::render::Camera>();
  camera.SetBackgroundColor({0, 0, 0, 1});
  content::InstallBackdrops(assets);
  assets.Find<Quendrix::Variables::TransformVariable>(content::kBackdropView)->SetValue(&cameraObject.GetTransform());
  scene.Instantiate(*assets.Find<platform::scene::ObjectTemplate>(backdrop));

  content::ZombieSettings settings;
  settings.name = clown ? "PictureClown" : "PictureZombie";
  if (clown) settings.look = content::ZombieLooks(assets).clown;
  auto& zombie = scene.Instantiate(content::InstallZombie(assets, settings), {0, 0.05f, 0});
  Doll& doll = *zombie.GetComponent<Doll>();
  engine.RunFrame(1.0 / 60);
  doll.ResetDoll();  // takes up the blood setting
  doll.Activate();
  engine.RunFrame(1.0 / 60);
  doll.EnableKinematic(false);
  doll.EnableGravity(false);  // the body hangs where it is; the cut pieces drift off
  for (const char* bone : shot.cuts)
    if (BodyPart* part = PartOn(doll, bone)) Slice(*part, {0.3f, 0.12f, 0});
  for (int i = 0; i < (shot.cuts.empty() ? 1 : 9); ++i) engine.RunFrame(1.0 / 60);
  std::vector<uint8_t> rgba;
  platform::render::GlBackend::ReadPixels(width, height, rgba);
  BodyPart::Green = false;
  return rgba;
}

// The part of a shot a cell keeps: the zombie and the pieces flying off it.
constexpr float kCropLeft = 0.15f, kCropTop = 0.05f, kCropWidth = 0.8f, kCropHeight = 0.75f;

// Box-filters the cropped `rgba` down by `factor` into its cell of the sheet.
void PutCell(const std::vector<uint8_t>& rgba, int width, int height, int factor, int cellX, int cellY, int cellW,
             int cellH, std::vector<uint8_t>& sheet, int sheetW) {
  const int x0 = int(kCropLeft * float(width)), y0 = int(kCropTop * float(height));
  for (int y = 0; y < cellH; ++y)
    for (int x = 0; x < cellW; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum += rgba[(size_t(y0 + y * factor + dy) * size_t(width) + size_t(x0 + x * factor + dx)) * 4 + size_t(c)];
        sheet[(size_t(cellY + y) * size_t(sheetW) + size_t(cellX + x)) * 4 + size_t(c)] =
            uint8_t(sum / (factor * factor));
      }
}

}  // namespace

int main(int argc, char** argv) {
  const bool full = argc == 5 && std::string(argv[4]) == "--full";
  if (argc != 4 && !full) {
    std::fprintf(stderr, "usage: zombie_pictures OUT_DIR WIDTH HEIGHT [--full]\n");
    return 2;
  }
  const std::string out = argv[1];
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (width < 90 || height < 160) {
    std::fprintf(stderr, "zombie_pictures: a window of at least 90 x 160 pixels\n");
    return 2;
  }
  platform::app::WindowSettings ws;
  ws.width = width;
  ws.height = height;
  ws.resizable = false;
  ws.vsync = false;
  std::string error;
  auto window = platform::app::Window::Open(ws, error);
  if (!window) {
    std::fprintf(stderr, "zombie_pictures: no window: %s\n", error.c_str());
    return 3;
  }
  // Small cells, so that the record stays a few hundred kilobytes: a quarter of a small window, a sixth of a large one.
  const int factor = width >= 1000 ? 6 : 4;
  const int cellW = int(kCropWidth * float(width)) / factor, cellH = int(kCropHeight * float(height)) / factor;
  const int sheetW = cellW * kColumns, sheetH = cellH * kRows;
  const struct {
    const char* name;
    const char* backdrop;
    bool clown;
  } scenes[] = {{"graveyard", content::kGraveyardBackground, false}, {"circus", content::kCircusBackground, true}};
  for (const auto& s : scenes) {
    std::vector<uint8_t> sheet(size_t(sheetW) * size_t(sheetH) * 4, 255);
    int i = 0;
    for (const Shot& shot : kShots) {
      platform::render::GlBackend* backend = nullptr;
      const std::vector<uint8_t> rgba = Take(backend, width, height, s.backdrop, s.clown, shot);
      window->Present();
      const std::string size = std::to_string(width) + "x" + std::to_string(height);
      if (full && !platform::render::WritePng(out + "/" + s.name + "-" + shot.name + "-" + size + ".png", width, height,
                                              rgba, error))
        std::fprintf(stderr, "zombie_pictures: %s\n", error.c_str());
      PutCell(rgba, width, height, factor, (i % kColumns) * cellW, (i / kColumns) * cellH, cellW, cellH, sheet, sheetW);
      ++i;
    }
    const std::string path = out + "/" + s.name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    if (!platform::render::WritePng(path, sheetW, sheetH, sheet, error)) {
      std::fprintf(stderr, "zombie_pictures: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
