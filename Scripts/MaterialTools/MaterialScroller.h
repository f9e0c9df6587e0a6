#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Material;
class Renderer;
}  // namespace platform::render

// Scrolls a material's main texture upwards at a constant speed (texture
// units per second of game time), for moving backgrounds. Instanced, it
// scrolls a copy of the first renderer's material that all its renderers
// share, leaving the authored material untouched.
class MaterialScroller : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { IDLE = 0, SCROLLING = 1 };

  // Authored.
  std::vector<platform::render::Renderer*> _renderers;
  platform::render::Material* _material = nullptr;  // scrolled directly when not instanced

  void DeclareLinks(platform::scene::Links& links) const override;
  bool _instanced = true;
  float _speed = 0;

  void Go() { _go = true; }
  void Stop() { _stop = true; }
  // One frame of scrolling.
  void Scroll();

  STATE State() const { return _state; }
  const platform::core::Vec2& ScrollOffset() const { return _scrollOffset; }

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  platform::core::Vec2 _scrollOffset{0, 0};
  STATE _state = STATE::IDLE;
  bool _go = false;
  bool _stop = false;
};
