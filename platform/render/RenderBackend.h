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
  // False when nothing would look at the frames (the null backend of a headless run): the render
  // system then skips skinning and building the draw lists, which change no game state.
  virtual bool WantsFrames() const { return true; }
};

}  // namespace platform::render
