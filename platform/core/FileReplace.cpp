#include "platform/core/FileReplace.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform::core {

bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  const std::string temp = path + ".tmp";
  std::error_code ec;
  std::ofstream file(temp, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may only show here.
  file.close();
  if (!file) {
    error = "cannot write " + temp;
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot rename " + temp + " to " + path + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace platform::core
