#pragma once
// The UI's engine system. It keeps the enabled canvases, fits them to the
// screen and draws them into the renderer's overlay in sort order during the
// render phase (add it before the render system so its quads are part of the
// same frame), and answers the input layer's "is this pointer over a UI
// element" from the canvases' raycast targets.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace platform::ui {

class Canvas;
class Graphic;
class QuadSink;

class UISystem : public scene::EngineSystem {
 public:
  static constexpr core::Vec2 kDefaultScreen{540, 960};

  UISystem();

  // The screen the canvases fit; taken from the render system each frame
  // when there is one, otherwise the last size set here (540 x 960 at first).
  core::Vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(core::Vec2 size) { screen_ = size; }

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  size_t CanvasCount() const { return canvases_.size(); }

  // Fits and draws every canvas, lowest sort order first.
  void LayOut();
  void Emit(QuadSink& sink);

  // The topmost raycast target under a screen point, or nullptr.
  Graphic* Raycast(core::Vec2 screenPoint) const;
  // Whether a raycast target lies under the point or under the pointer
  // (a finger id, or input::kMousePointerId for the mouse).
  bool IsOverUI(core::Vec2 screenPoint) const;
  bool IsPointerOverUI(int pointerId) const;

  void OnFrameStart(scene::Engine& engine) override;
  void OnRender(scene::Engine& engine) override;

 private:
  void SortCanvases();

  scene::Engine* engine_ = nullptr;
  std::vector<Canvas*> canvases_;  // kept in sort order
  core::Vec2 screen_ = kDefaultScreen;
};

}  // namespace platform::ui
