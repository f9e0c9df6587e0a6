#pragma once
// A picture in CPU memory: RGBA8 pixels, rows stored from the top of the
// image. Texture coordinate (0, 0) is the first stored pixel (the image's
// top-left corner), (1, 1) the last. Every change bumps Version(); a GPU
// backend uploads the pixels lazily when it sees a version it has not
// uploaded yet.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace platform::render {

struct PngImage;

enum class TextureFilter : uint8_t { Linear, Nearest };
enum class TextureWrap : uint8_t { Clamp, Repeat };

class Texture : public scene::DataAsset {
 public:
  // A 1 x 1 white texture.
  Texture();
  // `rgba` holds width * height * 4 bytes; a mismatch gives a white texture of that size.
  Texture(int width, int height, std::vector<uint8_t> rgba);

  // Loads a PNG (or any picture stb_image reads). On failure it logs one line,
  // becomes a 2 x 2 magenta texture and returns false.
  bool LoadPng(const std::string& path);
  // Decodes an image held in memory; the same fallback as LoadPng.
  bool LoadImage(const uint8_t* data, size_t size, const std::string& what);

  // Replaces the pixels; false (pixels unchanged) when the size does not match.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Fills every pixel with one colour (0..255 per channel).
  void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // One pixel, x from the left, y from the top; out of range is ignored / reads 0.
  void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  uint32_t GetPixel(int x, int y) const;  // 0xAABBGGRR

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Writable pixels; call MarkChanged() after writing.
  std::vector<uint8_t>& MutablePixels() { return pixels_; }
  void MarkChanged() { ++version_; }
  uint32_t Version() const { return version_; }
  // Unique for the run: tells a reused address from the texture that had it.
  uint64_t Id() const { return id_; }

  TextureFilter Filter() const { return filter_; }
  void SetFilter(TextureFilter filter) {
    filter_ = filter;
    ++version_;
  }
  TextureWrap Wrap() const { return wrap_; }
  void SetWrap(TextureWrap wrap) {
    wrap_ = wrap;
    ++version_;
  }

 private:
  // Takes a decoded picture's pixels; true.
  bool Adopt(PngImage& image);
  // Logs the failure and becomes the magenta fallback; false.
  bool Fallback(const std::string& failure, const std::string& error);

  int width_ = 1;
  int height_ = 1;
  std::vector<uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  uint32_t version_ = 1;
  uint64_t id_;
};

}  // namespace platform::render
