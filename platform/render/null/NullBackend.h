#pragma once
// The backend without a GPU, for headless runs and tests. Draws nothing.
// By default it wants no frames, so a headless run builds none. Made with
// Frames::Keep (tests that inspect what would be drawn), it keeps the last
// frame's draw list (passes, items with their materials, bones and sprites,
// the CPU geometry, debug lines, overlay quads) and counts the frames drawn.
#include <cstdint>

#include "platform/render/FrameData.h"
#include "platform/render/RenderBackend.h"

namespace platform::render {

class NullBackend : public RenderBackend {
 public:
  enum class Frames { Skip, Keep };
  explicit NullBackend(Frames frames = Frames::Skip) : frames_(frames) {}

  const char* Name() const override { return "null"; }
  void Draw(const FrameData& frame) override {
    last_ = &frame;
    ++framesDrawn_;
  }
  bool WantsFrames() const override { return frames_ == Frames::Keep; }
  // The last frame drawn, or nullptr before the first.
  const FrameData* LastFrame() const { return last_; }
  uint64_t FramesDrawn() const { return framesDrawn_; }

 private:
  Frames frames_;
  const FrameData* last_ = nullptr;
  uint64_t framesDrawn_ = 0;
};

}  // namespace platform::render
