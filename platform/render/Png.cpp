/*
 * Moves images between files or memory and tightly packed RGBA8 rows by way of stb. Both readers
 * end in Take, which copies the decoded pixels into the caller's vector and frees stb's buffer, or
 * reports stb's failure text and leaves the output image as it was.
 */
#include "platform/render/Png.h"

#include "platform/core/FileReplace.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform::render {

namespace {
bool Take(stbi_uc* pixels, int w, int h, PngImage& out, std::string& error) {
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "unreadable image";
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return true;
}
}  // namespace

bool ReadPng(const std::string& path, PngImage& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks stb for four channels whatever the source has, so channels goes unread.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  return Take(pixels, w, h, out, error);
}

bool DecodeImage(const uint8_t* data, size_t size, PngImage& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
  return Take(pixels, w, h, out, error);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  // The encoder reads height rows of width * 4 bytes, so the buffer must match exactly.
  if (width < 1 || height < 1 || rgba.size() != size_t(width) * size_t(height) * 4) {
    error = "bad image size";
    return false;
  }
  // Encoded in memory first, so a failed encoding leaves the file at path untouched.
  std::vector<uint8_t> encoded;
  auto append = [](void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &encoded, width, height, 4, rgba.data(), width * 4)) {
    error = "cannot encode " + path;
    return false;
  }
  return core::ReplaceFile(path, encoded, error);
}

}  // namespace platform::render
