#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Sprite;
class SpriteRenderer;
}  // namespace platform::render

namespace Quendrix::Animation {

// Plays a list of sprites once, each for its own time of game time, then
// hides the renderer (the gun's muzzle flash). Go during a run restarts it.
class SpriteAnimation : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { IDLE = 0, ANIMATING = 1 };

  // Authored: the frames and their durations in seconds (same index; a
  // missing duration counts as 0). Without frames Go does nothing.
  std::vector<const platform::render::Sprite*> _frames;
  std::vector<float> _frameTime;
  platform::render::SpriteRenderer* _renderer = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void Go() { _go = true; }
  // Shows frame 0 now, without changing the state.
  void StartAnimation();
  // Moves to the next frame, wrapping to 0 after the last; true when it wrapped.
  bool SetNextFrame();
  // Shows the current frame and schedules the next.
  void SetSprite();

  STATE State() const { return _state; }
  int32_t FrameIndex() const { return _frameIndex; }

  void OnUpdate() override;

 private:
  double Now() const;

  int32_t _frameIndex = 0;
  double _timeForNextFrame = 0;
  STATE _state = STATE::IDLE;
  bool _go = false;
};

}  // namespace Quendrix::Animation
