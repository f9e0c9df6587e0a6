#pragma once
// What the slicing tests share: a slice plane wired to its own variables, a
// sliceable target that records its slices, and a headless world with
// physics, input and a camera at (0, 0, -10) looking along +Z.
#include <vector>

#include "Scripts/Slice/ISliceable.h"
#include "Scripts/Slice/SlicePlane.h"
#include "Scripts/Slice/SlicePointFeeder.h"
#include "Scripts/Slice/SliceScanner.h"
#include "Scripts/Slice/SliceSegment.h"
#include "Scripts/Slice/SliceSegmentVariable.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "tests/support/PhysicsWorldFixture.h"

namespace slice_testing {

using namespace Quendrix::Slicer;
using platform::core::Vec3;

// A plane and the variables it reads, all owned here.
struct PlaneAssets {
  explicit PlaneAssets(int scanLines = 1, float radius = 0.1f) {
    plane._headIndex = &head;
    plane._length = &length;
    plane._scanLines = &lines;
    plane._nearPoints = &near;
    plane._farPoints = &far;
    plane._sliceWithRadius = &withRadius;
    plane._radius = &radiusValue;
    lines.SetValue(scanLines);
    radiusValue.SetValue(radius);
  }
  Quendrix::Variables::IntVariable head{-1}, length{0}, lines{1};
  Quendrix::Variables::Vector3ArrayVariable near, far;
  Quendrix::Variables::BoolVariable withRadius{false}, touchDown{false};
  Quendrix::Variables::FloatVariable radiusValue{0.1f};
  SliceSegmentVariable currentSlice;
  SlicePlane plane;
};

// Records every slice; like a body part it can switch its collider off on the first one.
class SliceTarget : public platform::scene::SceneComponent, public ISliceable {
 public:
  void Slice(const SliceSegment& segment) override {
    ++slices;
    lastSegment = segment;
    frames.push_back(GetEngine().Time().FrameCount());
    if (disableOnSlice)
      if (auto* c = Object().GetComponent<platform::physics::Collider>()) c->SetEnabled(false);
  }
  int slices = 0;
  SliceSegment lastSegment;
  std::vector<uint64_t> frames;
  bool disableOnSlice = false;
};

class SliceWorld : public testing_support::PhysicsWorldFixture {
 public:
  SliceWorld()
      : script(engine.AddSystem<platform::input::ScriptedInput>()),
        input(engine.AddSystem<platform::input::Input>()),
        camera(Create("camera").AddComponent<platform::render::Camera>()) {
    camera.GetTransform().SetPosition({0, 0, -10});
  }

  // A static sliceable box (a trigger, as a body part's slice collider is).
  SliceTarget& StaticTarget(const Vec3& position, const Vec3& size = {1, 1, 1}, int layer = 0) {
    auto& o = StaticBox(position, size, true, layer, "target");
    return o.AddComponent<SliceTarget>();
  }

  SliceScanner& Scanner(PlaneAssets& assets) {
    auto& scanner = Create("scanner").AddComponent<SliceScanner>();
    scanner._slicePlane = &assets.plane;
    scanner._currentSlice = &assets.currentSlice;
    return scanner;
  }

  SlicePointFeeder& Feeder(PlaneAssets& assets, int fingerId = 0, bool mouse = true) {
    auto& feeder = Create("feeder").AddComponent<SlicePointFeeder>();
    feeder._camera = &camera;
    feeder._slicePlane = &assets.plane;
    feeder._length = &assets.length;
    feeder._touchDown = &assets.touchDown;
    feeder.FingerId = fingerId;
    feeder.MouseInput = mouse;
    feeder.NearSliceZ = 5;
    feeder.FarSliceZ = 15;
    feeder.FarSliceTopZ = 15;
    return feeder;
  }

  // The screen point of a world point.
  platform::core::Vec2 Screen(const Vec3& world) const {
    const Vec3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  platform::input::ScriptedInput& script;
  platform::input::Input& input;
  platform::render::Camera& camera;
};

}  // namespace slice_testing
