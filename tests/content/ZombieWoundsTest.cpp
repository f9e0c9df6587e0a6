#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "content/SavedRecord.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Skinning.h"
#include "platform/render/null/NullBackend.h"
#include "tests/content/ZombieWorld.h"

namespace content {
namespace {

using platform::core::Vec3;
using platform::render::DrawItem;
using platform::render::FrameData;
using platform::render::NullBackend;

// A zombie whose frames are kept, seen by a camera in front of it.
struct WoundWorld {
  explicit WoundWorld(bool bloodShown = true)
      : z([bloodShown](platform::scene::AssetRegistry& assets) {
          assets.Create<Quendrix::DataAssets::PrefsToggle>(kBloodShownSetting).SetOn(bloodShown);
        }) {
    auto backend = std::make_unique<NullBackend>(NullBackend::Frames::Keep);
    null = backend.get();
    z.render.SetBackend(std::move(backend));
    z.render.SetScreenSize(540, 960);
    auto& camera = z.world.Create("Camera");
    camera.GetTransform().SetPosition({0, 1, -6});
    camera.AddComponent<platform::render::Camera>();
    z.world.Step();
  }

  Quendrix::DismemberDoll::BodyPart& Part(const std::string& name) const {
    for (auto* part : z.doll->_parts)
      if (part->Object().Name() == name) return *part;
    throw std::runtime_error("no part " + name);
  }

  const FrameData& Frame() const { return *null->LastFrame(); }

  static bool IsWound(const DrawItem& item) {
    return item.material && item.material->Name().rfind("ZombieWound", 0) == 0;
  }

  // The wound caps drawn in the last frame, by the names of their objects.
  std::vector<std::string> DrawnWounds() const {
    std::vector<std::string> names;
    for (const DrawItem& item : Frame().items)
      if (IsWound(item)) names.push_back(item.renderer->Object().Name());
    std::sort(names.begin(), names.end());
    return names;
  }

  // How far a drawn cap's rim is, on average, from the skinned surface of `mesh` (an object name).
  float RimGap(const DrawItem& cap, const std::string& mesh) const {
    std::vector<Vec3> corners;  // the surface's triangles, three corners each
    std::vector<platform::render::Vertex> skinned;
    for (const DrawItem& item : Frame().items)
      if (item.kind == platform::render::RendererKind::SkinnedMesh && item.renderer->Object().Name() == mesh) {
        platform::render::SkinVertices(Frame(), item, skinned);  // as the GPU skins them
        for (uint32_t i : item.mesh->Indices()) corners.push_back(skinned[i].position);
      }
    float sum = 0;
    const auto& rim = cap.mesh->Positions();
    for (size_t v = 0; v < 16 && v < rim.size(); ++v) {
      const Vec3 at = Vec3(cap.model * platform::core::Vec4(rim[v], 1));
      float nearest = std::numeric_limits<float>::max();
      for (size_t t = 0; t + 2 < corners.size(); t += 3)
        nearest = std::min(nearest, DistanceToTriangle(at, corners[t], corners[t + 1], corners[t + 2]));
      sum += nearest;
    }
    return sum / 16;
  }

  static float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = platform::core::Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(platform::core::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return platform::core::Distance(p, a + ab * t);
  }

  static float DistanceToTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = platform::core::Cross(b - a, c - a);
    const float area2 = platform::core::Dot(n, n);
    if (area2 > 0) {  // over the face: the distance to its plane
      const auto inside = [&](Vec3 from, Vec3 to) {
        return platform::core::Dot(platform::core::Cross(to - from, p - from), n) >= 0;
      };
      if (inside(a, b) && inside(b, c) && inside(c, a))
        return std::abs(platform::core::Dot(p - a, n)) / std::sqrt(area2);
    }
    return std::min({DistanceToSegment(p, a, b), DistanceToSegment(p, b, c), DistanceToSegment(p, c, a)});
  }

  testing_support::ZombieWorld z;
  NullBackend* null = nullptr;
};

// Each cut shows a cap on the severed piece and one on the stump, each
// riding the mesh it closes wherever the piece flies, its rim on that mesh's
// skinned surface; the reset hides them and a zombie with no cut draws none.
TEST(ZombieWoundsTest, CapsCloseBothSidesOfEachCutAndGoWithTheReset) {
  struct Cap {
    const char* object;
    const char* closes;  // the renderer whose mesh the cap closes
  };
  struct Case {
    std::vector<const char*> parts;  // the bones that carry them, cut in this order
    std::vector<Cap> caps;
  };
  const Case cases[] = {
      {{"Head"}, {{"Fake_NeckWound", "HeadMesh"}, {"NeckWound", "TorsoMesh"}}},
      {{"UpperArmL"}, {{"ChestWound", "TorsoMesh"}, {"UpperArmLWound", "ArmLMesh"}}},
      {{"UpperArmR"}, {{"ChestWound", "TorsoMesh"}, {"UpperArmRWound", "ArmRMesh"}}},
      // The torso takes the hips' mesh along: the legs left behind and the torso's leg holes close.
      {{"Chest"},
       {{"Fake_HipsWound", "TorsoMesh"},
        {"Fake_HipsWound", "TorsoMesh"},
        {"UpperLegLWound", "LegLMesh"},
        {"UpperLegRWound", "LegRMesh"}}},
      // And the cap a leg's cut left on the hips goes with them, or it would hang in the air.
      {{"UpperLegL", "Chest"},
       {{"Fake_HipsWound", "TorsoMesh"},
        {"Fake_HipsWound", "TorsoMesh"},
        {"UpperLegLWound", "LegLMesh"},
        {"UpperLegRWound", "LegRMesh"}}},
      // Nor does a leg cut after the torso's put one on the bare hips.
      {{"Chest", "UpperLegL"},
       {{"Fake_HipsWound", "TorsoMesh"},
        {"Fake_HipsWound", "TorsoMesh"},
        {"UpperLegLWound", "LegLMesh"},
        {"UpperLegRWound", "LegRMesh"}}},
      // After the torso's cuts the reset gives the hips their caps back.
      {{"UpperLegR"}, {{"HipsWound", "TorsoMesh"}, {"UpperLegRWound", "LegRMesh"}}},
  };
  WoundWorld w;  // one zombie for every case: each reset must leave it as new
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts.back());
    std::vector<std::string> expected;
    for (const Cap& cap : c.caps) expected.push_back(cap.object);
    std::sort(expected.begin(), expected.end());
    w.z.Release();
    w.z.world.Step();
    EXPECT_TRUE(w.DrawnWounds().empty());
    for (const char* part : c.parts) {
      testing_support::ZombieWorld::Slice(w.Part(part), {0.3f, 0.1f, 0});
      w.z.world.Step(10);  // the pop, then the piece well on its way
    }
    EXPECT_EQ(w.DrawnWounds(), expected);
    for (const DrawItem& item : w.Frame().items) {
      if (!WoundWorld::IsWound(item)) continue;
      const std::string name = item.renderer->Object().Name();
      float best = std::numeric_limits<float>::max();  // two caps of one name: the best fitting host
      for (const Cap& cap : c.caps)
        if (name == cap.object) best = std::min(best, w.RimGap(item, cap.closes));
      EXPECT_LT(best, 0.008f) << name;  // its rim lies on that surface, whatever else the zombie moves
    }
    w.z.doll->ResetDoll();
    w.z.world.Step();
    EXPECT_TRUE(w.DrawnWounds().empty());
  }
}

// A cap is drawn in the blood of the moment: red, green, or flesh with blood hidden.
TEST(ZombieWoundsTest, CapsTakeTheBloodSettingAtEachReset) {
  struct Case {
    bool green, shown;
    const char* look;
  };
  for (const Case& c : {Case{false, true, "ZombieWound"}, Case{true, true, "ZombieWoundGreen"},
                        Case{false, false, "ZombieWoundBloodless"}, Case{true, false, "ZombieWoundBloodless"}}) {
    SCOPED_TRACE(c.look);
    WoundWorld w(c.shown);
    Quendrix::DismemberDoll::BodyPart::Green = c.green;
    w.z.doll->ResetDoll();
    w.z.Release();
    testing_support::ZombieWorld::Slice(w.Part("Head"));
    w.z.world.Step(3);
    int drawn = 0;
    for (const DrawItem& item : w.Frame().items)
      if (WoundWorld::IsWound(item)) {
        EXPECT_EQ(item.material->Name(), c.look);
        ++drawn;
      }
    EXPECT_EQ(drawn, 2);
    Quendrix::DismemberDoll::BodyPart::Green = false;
  }
}

}  // namespace
}  // namespace content
