#pragma once
// PNG files in and out (stb_image, stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
};

// Decodes a PNG (or another format stb_image reads) from a file or from memory;
// false with `error` set when it cannot.
bool ReadPng(const std::string& path, PngImage& out, std::string& error);
bool DecodeImage(const uint8_t* data, size_t size, PngImage& out, std::string& error);
// Writes RGBA8 rows (from the top) to `path` through a temporary file renamed
// into place; false with `error` set when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace platform::render
