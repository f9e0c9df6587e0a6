/*
 * Keeps the list of canvases and runs layout, drawing and hit tests over it. OnRender takes the
 * screen size, then calls LayOut, which sorts the list, and then Emit, which draws it from the
 * front. Raycast walks the same list from the back, so the canvas drawn last is asked first. Emit
 * and Raycast don't sort: they use the order the list has.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/QuadSink.h"

namespace platform::ui {

namespace {

// Hands the UI's quads to the renderer's overlay.
class OverlaySink : public QuadSink {
 public:
  explicit OverlaySink(render::Overlay& overlay) : overlay_(overlay) {}
  void AddQuad(const render::Texture* texture, const UIVertex v[4]) override {
    const render::OverlayVertex o[4] = {{v[0].position, v[0].uv, v[0].color},
                                        {v[1].position, v[1].uv, v[1].color},
                                        {v[2].position, v[2].uv, v[2].color},
                                        {v[3].position, v[3].uv, v[3].color}};
    overlay_.AddQuad(texture, o);
  }

 private:
  render::Overlay& overlay_;
};

}  // namespace

UISystem::UISystem() { canvases_.reserve(16); }

// A canvas registered twice is kept once. A new one goes to the end of the list, whatever its
// SortOrder, until the next LayOut sorts it.
void UISystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

// The list doesn't own the canvases, so a canvas must be taken out before it is destroyed.
void UISystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UISystem::SortCanvases() {
  // Insertion sort: stable, allocation-free, and the list is almost always sorted already.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t k = i; k > 0 && canvases_[k - 1]->SortOrder > canvases_[k]->SortOrder; --k)
      std::swap(canvases_[k - 1], canvases_[k]);
}

void UISystem::LayOut() {
  SortCanvases();
  for (Canvas* canvas : canvases_) canvas->LayOut(screen_);
}

void UISystem::Emit(QuadSink& sink) {
  for (Canvas* canvas : canvases_) canvas->Emit(sink);
}

Graphic* UISystem::Raycast(core::Vec2 p) const {
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if (Graphic* hit = (*it)->Raycast(p)) return hit;
  return nullptr;
}

bool UISystem::IsOverUI(core::Vec2 p) const { return Raycast(p) != nullptr; }

bool UISystem::IsPointerOverUI(int pointerId) const {
  const input::Input* in = engine_ ? engine_->Get<input::Input>() : nullptr;
  if (!in) return false;
  if (pointerId == input::kMousePointerId) return in->MousePresent() && IsOverUI(in->MousePosition());
  for (const input::Touch& touch : in->Touches())
    if (touch.fingerId == pointerId) return IsOverUI(touch.position);
  return false;
}

void UISystem::OnFrameStart(scene::Engine& engine) {
  // Hooks into the input once per engine; Input must already be there on this first call, since
  // later frames return early.
  if (engine_ == &engine) return;
  engine_ = &engine;
  if (input::Input* in = engine.Get<input::Input>())
    in->SetPointerOverUIProvider(input::Input::PointerOverUIProvider::Bind<&UISystem::IsPointerOverUI>(this));
}

void UISystem::OnRender(scene::Engine& engine) {
  render::RenderSystem* renderer = engine.Get<render::RenderSystem>();
  if (renderer) screen_ = {float(renderer->ScreenWidth()), float(renderer->ScreenHeight())};
  // Layout runs without a renderer too, so hit tests work on fitted canvases; quads are built just
  // for a renderer that builds frames.
  LayOut();
  if (renderer && renderer->BuildsFrames()) {
    OverlaySink sink(renderer->GetOverlay());
    Emit(sink);
  }
}

}  // namespace platform::ui
