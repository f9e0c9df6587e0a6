/*
 * Keeps a picture's RGBA bytes together with its size. Loading decodes into a temporary picture,
 * then either takes over its pixels or turns the texture into a magenta placeholder. Both outcomes
 * raise the version, as the pixel edits do, while the id stays the same for the texture's life.
 */
#include "platform/render/Texture.h"

#include <atomic>

#include "platform/core/Log.h"
#include "platform/render/Png.h"

namespace platform::render {

namespace {
// The counter is atomic, so textures made on different threads still get different ids.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
// Widened before multiplying, so a large picture does not overflow int.
size_t ByteCount(int w, int h) { return size_t(w) * size_t(h) * 4; }
}  // namespace

Texture::Texture() : pixels_(4, 255), id_(NextId()) {}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : id_(NextId()) {
  width_ = width < 1 ? 1 : width;
  height_ = height < 1 ? 1 : height;
  // A clamped size counts as a mismatch too: 0 x 5 becomes 1 x 5 and white, whatever data came
  // with it.
  if (width == width_ && height == height_ && rgba.size() == ByteCount(width_, height_))
    pixels_ = std::move(rgba);
  else
    pixels_.assign(ByteCount(width_, height_), 255);
}

bool Texture::LoadPng(const std::string& path) {
  PngImage image;
  std::string error;
  if (!ReadPng(path, image, error)) return Fallback("cannot load " + path, error);
  return Adopt(image);
}

bool Texture::LoadImage(const uint8_t* data, size_t size, const std::string& what) {
  PngImage image;
  std::string error;
  if (!DecodeImage(data, size, image, error)) return Fallback("cannot decode " + what, error);
  return Adopt(image);
}

bool Texture::Adopt(PngImage& image) {
  width_ = image.width;
  height_ = image.height;
  pixels_ = std::move(image.rgba);
  ++version_;
  return true;
}

bool Texture::Fallback(const std::string& failure, const std::string& error) {
  core::Log::Warn("Texture: " + failure + " (" + error + ")");
  // Magenta shows a missing picture plainly without breaking anything that samples it.
  width_ = height_ = 2;
  pixels_.assign(ByteCount(2, 2), 255);
  // White without its green is 255, 0, 255, 255.
  for (size_t i = 0; i < pixels_.size(); i += 4) pixels_[i + 1] = 0;
  ++version_;
  return false;
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Checked before anything is written, so a refused call leaves the size and version alone as
  // well.
  if (width < 1 || height < 1 || rgba.size() != ByteCount(width, height)) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

void Texture::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = r;
    pixels_[i + 1] = g;
    pixels_[i + 2] = b;
    pixels_[i + 3] = a;
  }
  ++version_;
}

void Texture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Pixel (2, 1) of a texture 4 wide starts at byte (1 * 4 + 2) * 4 = 24.
  uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
  ++version_;
}

uint32_t Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  // Built by shifts, so red is the lowest byte on any machine: opaque red reads 0xFF0000FF.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace platform::render
