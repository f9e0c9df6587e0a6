#include "platform/storage/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace platform::storage {

namespace {

using core::Log;

std::string PlatformFolder() {
  if (char* pref = SDL_GetPrefPath("", "Hacklands")) {
    std::string path = pref;
    SDL_free(pref);
    return path;
  }
  Log::Warn(std::string("Storage: no per-user folder (") + SDL_GetError() +
             "); using hacklands-data in the working folder");
  return "hacklands-data";
}

// Why the game cannot keep its files in `path` (after trying to create it), or "" when it can.
std::string ProblemWith(const std::string& path) {
  std::error_code created;
  std::filesystem::create_directories(path, created);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // The library does not always say why; the folder's own state does.
    const std::string cause = std::strerror(errno);
    return "cannot create the data folder " + path + ": " + (created ? created.message() : cause);
  }
  if (!S_ISDIR(st.st_mode)) return "cannot use the data folder " + path + ": it is not a folder";
  // Listing and entering are both needed to read the files back.
  if (::faccessat(AT_FDCWD, path.c_str(), R_OK | X_OK, AT_EACCESS) != 0)
    return "cannot use the data folder " + path + ": " + std::strerror(errno);
  return {};
}

}  // namespace

DataFolder::DataFolder(std::string_view overridePath)
    : path_(overridePath.empty() ? PlatformFolder() : std::string(overridePath)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  if (const std::string problem = ProblemWith(path_); !problem.empty()) {
    Log::Warn("Storage: " + problem + "; playing on without saving");
    return;
  }
  lock_ = std::make_unique<FolderLock>(path_);
  switch (lock_->GetState()) {
    case FolderLock::State::Held:
      state_ = State::Usable;
      break;
    case FolderLock::State::InUse:
      state_ = State::InUse;
      Log::Warn("Storage: the data folder " + path_ + " is in use by another running game");
      break;
    case FolderLock::State::Failed:
      // Where locks are not supported the folder still works; only the guard is missing.
      state_ = State::Usable;
      Log::Warn("Storage: cannot lock the data folder " + path_ + ": " + lock_->Error() +
                 "; another game started on it could overwrite its records");
      break;
  }
}

std::string DataFolder::PathOf(std::string_view fileName) const {
  std::string path = path_;
  path += '/';
  path += fileName;
  return path;
}

}  // namespace platform::storage
