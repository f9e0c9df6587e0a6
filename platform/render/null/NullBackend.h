#pragma once
// The backend without a GPU, for headless runs and tests.
// Implemented: keeps the last frame's draw list (passes, items with their
// materials, bones and sprites, the CPU geometry, debug lines, overlay quads)
// for inspection and counts the frames drawn. Draws nothing.
#include <cstdint>

#include "platform/render/FrameData.h"
#include "platform/render/RenderBackend.h"

namespace platform::render {

class NullBackend : public RenderBackend {
 public:
  const char* Name() const override { return "null"; }
  void Draw(const FrameData& frame) override {
    last_ = &frame;
    ++framesDrawn_;
  }
  // The last frame drawn, or nullptr before the first.
  const FrameData* LastFrame() const { return last_; }
  uint64_t FramesDrawn() const { return framesDrawn_; }

 private:
  const FrameData* last_ = nullptr;
  uint64_t framesDrawn_ = 0;
};

}  // namespace platform::render
