#pragma once
// What draws a frame's draw list: the GPU backend or the null backend.
namespace platform::render {

struct FrameData;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* Name() const = 0;
  // Draws one frame. The frame data stays valid until the next call.
  virtual void Draw(const FrameData& frame) = 0;
};

}  // namespace platform::render
