#include "platform/storage/DataFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace platform::storage {

namespace {

std::string PlatformFolder() {
  if (char* pref = SDL_GetPrefPath("", "Hacklands")) {
    std::string path = pref;
    SDL_free(pref);
    return path;
  }
  core::Log::Write(std::string("Storage: no per-user folder (") + SDL_GetError() +
                   "); using hacklands-data in the working folder");
  return "hacklands-data";
}

}  // namespace

DataFolder::DataFolder(std::string_view overridePath)
    : path_(overridePath.empty() ? PlatformFolder() : std::string(overridePath)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  std::error_code error;
  std::filesystem::create_directories(path_, error);
  usable_ = std::filesystem::is_directory(path_, error);
  if (!usable_) core::Log::Write("Storage: cannot create the data folder " + path_ + ": " + error.message());
}

std::string DataFolder::PathOf(std::string_view fileName) const {
  std::string path = path_;
  path += '/';
  path += fileName;
  return path;
}

}  // namespace platform::storage
