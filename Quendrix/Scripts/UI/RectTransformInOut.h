#pragma once
#include "Quendrix/Scripts/TransformTools/TransformMover.h"
#include "Quendrix/Scripts/UI/RectTransformEdge.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {
class UIRect;
}

namespace Quendrix::UI {

// A UI element that, on request, slides in from one edge of its parent to a
// resting mark, rests there for a while, slides out through an edge and waits
// hidden at its park mark; OnDone tells when it has gone out. A Go() while a
// pass runs waits for the next pass.
class RectTransformInOut : public platform::scene::SceneComponent {
 public:
  using EDGE = RectTransformEdge::EDGE;
  enum class STATE : int { LIMBO = 0, IDLE = 1, SETTING_UP = 2, MOVING_IN = 3, HOLDING = 4, MOVING_OUT = 5 };

  platform::core::CallbackList<void()> OnDone;

  // Authored: the element that moves, its resting and parking marks (their
  // local positions count), the edges and times. The times are seconds; a
  // time of 0 or less jumps in one frame.
  platform::ui::UIRect* _container = nullptr;
  EDGE _moveIn = EDGE::LEFT;
  float _moveInTime = 0.5f;
  platform::ui::UIRect* _holdPos = nullptr;
  float _holdTime = 1;
  EDGE _moveOut = EDGE::LEFT;
  float _moveOutTime = 0.5f;
  platform::ui::UIRect* _parkPos = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  bool _ignoreTimeScale = false;

  void Go() { _go = true; }
  // Back at the park mark, hidden and idle.
  void Park();
  STATE State() const { return _state; }

  void OnUpdate() override;

 private:
  void SetUp();

  TransformTools::TransformMover _inMover, _outMover;
  STATE _state = STATE::LIMBO;
  bool _go = false;
  float _timeToGo = 0;
  float _currentTime = 0;
};

}  // namespace Quendrix::UI
