/*
 * Replaces a file by writing a neighbour and renaming it, and can probe beforehand whether the
 * folder allows that. Both functions leave `error` untouched on success.
 */
#include "platform/core/FileReplace.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform::core {

bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  const std::string temp = path + ".tmp";
  std::error_code ec;
  std::ofstream file(temp, std::ios::binary | std::ios::trunc);
  // After a failed open this writes nothing and the stream stays failed, so the one check after
  // closing covers opening too.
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
    // Removing overwrites `ec`, so the message is built first.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool CanReplaceFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot write " + path + ": it is a folder";
    return false;
  }
  // mkstemp replaces the X's in place with an unused name, so no existing file is touched.
  std::string probe = path + ".XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace platform::core
