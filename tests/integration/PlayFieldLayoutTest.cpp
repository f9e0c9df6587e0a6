// The game scene laid out for windows of any shape, headless: the camera draws
// the play area whole and undistorted, play keeps its borders, the backdrop
// covers the window, the HUD keeps to its corners, and a swipe cuts what is
// drawn under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/Hacklands/LaunchZombie.h"
#include "Scripts/Hacklands/Launcher.h"
#include "content/Backdrops.h"
#include "content/ZombieMeshes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ScreenSize.h"

namespace game_testing {
namespace {

using platform::core::Vec2;
using platform::core::Vec3;

// The play area at z = 0: what a 9 : 16, 48 degree view shows from z = -10.
const float kPlayHalfHeight = 10 * std::tan(24 * platform::core::kDegToRad);
const float kPlayHalfWidth = kPlayHalfHeight * 9 / 16;

class PlayField {
 public:
  PlayField(int width, int height, const char* mode = "Classic") : world_(data_.path) {
    world_.engine.Get<platform::render::RenderSystem>()->SetScreenSize(width, height);
    world_.StartGame(world_.engine.Assets().Find<Hacklands::GameMode>(mode));
    world_.StepUntilState(Hacklands::GameRoot::STATE::SHOWING_GAME_MENU);
    world_.Step(2);
  }

  platform::scene::SceneObject& Find(const char* name) {
    platform::scene::SceneObject* o =
        world_.engine.Scenes().GetSceneByBuildIndex(content::kGameScene)->FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  const platform::render::Camera& Camera() { return *Find("Camera").GetComponent<platform::render::Camera>(); }

  // Where the renderer draws a world point, in window pixels: through the
  // camera's view and projection matrices, as the GPU does.
  Vec2 Drawn(const Vec3& world) {
    const platform::render::Camera& camera = Camera();
    const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(world, 1);
    const platform::render::ScreenRect r = camera.PixelRect();
    return {r.x + (clip.x / clip.w + 1) * 0.5f * r.width, r.y + (clip.y / clip.w + 1) * 0.5f * r.height};
  }

  // The corners in window pixels, bottom-left and top-right, of the UI element at `path` below `root`.
  std::pair<Vec2, Vec2> Corners(const char* root, const char* path) {
    Vec3 c[4]{};
    const platform::scene::Transform* t = Find(root).GetTransform().Find(path);
    const platform::ui::UIRect* rect = t ? t->Object().GetComponent<platform::ui::UIRect>() : nullptr;
    EXPECT_NE(rect, nullptr) << root << "/" << path;
    if (rect) rect->GetWorldCorners(c);
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
  }

  GameWorld& World() { return world_; }

 private:
  DataFolder data_{"play-layout"};
  GameWorld world_;
};

using Size = ScreenSize;

TEST(PlayFieldLayoutTest, EveryWindowShapeShowsThePlayAreaWholeWithTheBackdropAndHudAroundIt) {
  for (const Size size : {Size{540, 960}, Size{960, 540}, Size{1080, 1920}, Size{1080, 2400}, Size{1920, 1080}}) {
    SCOPED_TRACE(size.Name());
    PlayField field(size.width, size.height);
    const float w = float(size.width), h = float(size.height);

    // Undistorted: a metre across is as many pixels as a metre up.
    const Vec2 origin = field.Drawn({0, 0, 0}), across = field.Drawn({1, 0, 0}), up = field.Drawn({0, 1, 0});
    EXPECT_NEAR((across.x - origin.x) / (up.y - origin.y), 1.0f, 1e-4f);

    // The play area is drawn whole and fills the window along one axis.
    float reach = 0;
    for (const float x : {-kPlayHalfWidth, kPlayHalfWidth})
      for (const float y : {-kPlayHalfHeight, kPlayHalfHeight}) {
        const Vec2 p = field.Drawn({x, y, 0});
        EXPECT_GE(p.x, -0.5f);
        EXPECT_LE(p.x, w + 0.5f);
        EXPECT_GE(p.y, -0.5f);
        EXPECT_LE(p.y, h + 0.5f);
        reach = std::max({reach, std::abs(p.x - w / 2) / (w / 2), std::abs(p.y - h / 2) / (h / 2)});
      }
    EXPECT_NEAR(reach, 1.0f, 1e-3f);

    // Play keeps the play area's borders, whatever the window shows around it.
    EXPECT_FLOAT_EQ(field.Find("BorderLeft").GetTransform().Position().x, -kPlayHalfWidth - 0.5f);
    EXPECT_FLOAT_EQ(field.Find("BorderTop").GetTransform().Position().y, kPlayHalfHeight + 0.5f);

    // The backdrop's picture reaches past every edge of the window, evenly scaled.
    const platform::scene::Transform& backdrop = field.Find(content::kGraveyardBackground).GetTransform();
    EXPECT_EQ(backdrop.LocalScale().x, backdrop.LocalScale().y);
    const float hw = content::kBackdropWidth / 2, hh = content::kBackdropHeight / 2, z = content::kBackdropDepth;
    const Vec2 low = field.Drawn(backdrop.TransformPoint({-hw, -hh, z}));
    const Vec2 high = field.Drawn(backdrop.TransformPoint({hw, hh, z}));
    EXPECT_LE(low.x, 0.5f);
    EXPECT_LE(low.y, 0.5f);
    EXPECT_GE(high.x, w - 0.5f);
    EXPECT_GE(high.y, h - 0.5f);

    // The HUD scales with the menus and keeps to its corners; the bar's shade spans the top edge.
    const float scale = std::min(w / 540, h / 960);
    EXPECT_NEAR(field.Find("Hud").GetComponent<platform::ui::Canvas>()->ScaleFactor(), scale, 1e-4f);
    const auto [stripLow, stripHigh] = field.Corners("GameMenu", "Root/Strip");
    EXPECT_NEAR(stripLow.x, 0, 0.5f);
    EXPECT_NEAR(stripHigh.x, w, 0.5f);
    EXPECT_NEAR(stripHigh.y, h, 0.5f);
    struct Corner {
      const char *root, *path;
      bool right;
      float within;  // canvas units from the window's corner
    };
    for (const Corner c : {Corner{"GameMenu", "Root/Score", false, 20}, Corner{"GameMenu", "Root/Pause", true, 20},
                           Corner{"Hud", "PowerUpIndicators", false, 160}}) {
      SCOPED_TRACE(c.path);
      const auto [low, high] = field.Corners(c.root, c.path);
      const float fromSide = c.right ? w - high.x : low.x, fromTop = h - high.y;
      EXPECT_GE(fromSide, 0);
      EXPECT_GE(fromTop, 0);
      EXPECT_LE(fromSide, c.within * scale);
      EXPECT_LE(fromTop, c.within * scale);
    }
  }
}

TEST(PlayFieldLayoutTest, InALandscapeWindowASwipeAcrossALaunchedZombieCutsIt) {
  PlayField field(960, 540);
  GameWorld& world = field.World();
  Quendrix::DismemberDoll::Doll* doll = nullptr;
  const int frames = world.StepUntil([&] {
    for (Hacklands::LaunchZombie* z : world.Flying())
      if (z->GetDoll()->GetRootBody()->Velocity().y < 0.5f && z->GetDoll()->GetPartsSliced() == 0) doll = z->GetDoll();
    return doll != nullptr;
  });
  ASSERT_GE(frames, 0) << "no zombie came to the top of its flight";
  // A finger flick square across the chest where it is drawn, pressed in one frame and lifted in the next.
  const Vec3 chest = doll->_parts[0]->GetPos();
  Vec3 axis = doll->_head->GetPos() - doll->GetRootBody()->GetTransform().Position();
  axis.z = 0;
  const Vec3 square = Vec3(-axis.y, axis.x, 0) / std::hypot(axis.x, axis.y) * 0.7f;
  world.script->FingerStroke(0, field.Drawn(chest - square), field.Drawn(chest + square), 1);
  world.Step(4);
  EXPECT_GT(doll->GetPartsSliced(), 0);
}

// At phone size a zombie reads as a character: at the top of the lowest and
// of the highest arc each zombie launcher throws, the zombie at rest spans at
// least a fifth of the screen's height, and the highest arc keeps it on screen.
TEST(PlayFieldLayoutTest, AZombieAtTheTopOfItsArcStandsAFifthOfTheScreenTall) {
  for (const Size size : {Size{540, 960}, Size{1080, 1920}}) {
    SCOPED_TRACE(size.Name());
    PlayField field(size.width, size.height);
    platform::scene::Scene& scene = *field.World().engine.Scenes().GetSceneByBuildIndex(content::kGameScene);
    std::vector<platform::scene::SceneObject*> roots;
    scene.GetRootObjects(roots);
    const Hacklands::LaunchZombie* carrier = nullptr;
    for (auto* root : roots)
      for (auto* c : root->GetComponentsInChildren<Hacklands::LaunchZombie>(true)) carrier = c;
    ASSERT_NE(carrier, nullptr);
    const float g = -field.World().engine.Get<platform::physics::PhysicsWorld>()->Gravity().y;
    // The zombie's height at rest, from its meshes.
    float bottom = 1e9f, top = -1e9f;
    for (const auto* mesh : content::ZombieMeshes(field.World().engine.Assets()).parts) {
      bottom = std::min(bottom, mesh->GetBounds().Min().y);
      top = std::max(top, mesh->GetBounds().Max().y);
    }
    for (const char* name : {"LauncherLeft", "LauncherCenter", "LauncherRight"}) {
      const auto& launcher = *field.Find(name).GetComponent<Hacklands::Launcher>();
      for (const float push : {launcher._minPushY, launcher._maxPushY}) {
        const float v = push * carrier->_forceFactor / carrier->_body->Mass();
        const Vec3 apex = launcher._launchPos->Position() + Vec3(0, v * v / (2 * g), 0);
        const float feet = field.Drawn(apex + Vec3(0, bottom, 0)).y, head = field.Drawn(apex + Vec3(0, top, 0)).y;
        EXPECT_GE((head - feet) / float(size.height), 0.2f) << name << " " << push;
        if (push == launcher._maxPushY) {
          EXPECT_LT(head, float(size.height)) << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace game_testing
