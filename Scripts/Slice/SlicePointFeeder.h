#pragma once
// Turns one finger (or the mouse) into samples of a slice plane. Every frame
// it ages the samples by the clamped frame time, reads the input, unprojects
// the screen point at a near and a far camera distance and writes the pair
// into the plane. A sample lives about LifeTime seconds, so the plane holds
// the last fraction of a second of the stroke.
#include <vector>

#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/core/Delegate.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Camera;
}
namespace platform::input {
class Input;
}
namespace Quendrix::DataAssets {
class AudioEvent;
}

namespace Quendrix::Slicer {

class SlicePlane;

class SlicePointFeeder : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { LIMBO = 0, IDLE = 1 };

  // Optional: every frame without an active stroke, and when a stroke starts.
  platform::core::Delegate<void()> OnSliceStopped;
  platform::core::Delegate<void()> OnSlicing;
  const platform::render::Camera* _camera = nullptr;
  bool MouseInput = false;  // accept the left mouse button on devices that are not touch devices
  int FingerId = 0;
  bool IgnoreTimeScale = true;
  bool Paused = false;
  float NearSliceZ = 0.3f;    // camera distance of near points
  float FarSliceZ = 1.0f;     // camera distance of far points at the bottom of the pixel rectangle
  float FarSliceTopZ = 1.0f;  // ... and at its top
  int _maxPoints = 20;
  Variables::IntVariable* _length = nullptr;  // the plane's own length variable
  Variables::BoolVariable* _touchDown = nullptr;
  SlicePlane* _slicePlane = nullptr;
  DataAssets::AudioEvent* _sliceSound = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  float LifeTime = 0.1f;  // seconds

  void Initialize();
  STATE State() const { return _state; }

  void OnUpdate() override;

 private:
  void Decay();
  void SetPoints();
  void StopStroke();

  std::vector<float> _lifeTime;  // remaining life of each ring slot
  bool _runningOnTouchDevice = false;
  bool _reset = false;
  platform::core::Vec3 _newPoint{0, 0, 0};
  STATE _state = STATE::LIMBO;
  platform::input::Input* _input = nullptr;
};

}  // namespace Quendrix::Slicer
