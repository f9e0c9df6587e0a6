#pragma once
// The per-user folder the game keeps its saves and settings in: the
// platform's preference path for the game, or a folder given on the command
// line (--data-dir) or in HACKLANDS_DATA_DIR. The folder is created when
// missing and locked for as long as this object lives (see FolderLock), so
// two running games never share one folder.
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/FolderLock.h"

namespace platform::storage {

class DataFolder {
 public:
  // An empty override means the platform's per-user folder.
  explicit DataFolder(std::string_view overridePath = {});

  // The folder, without a trailing slash.
  const std::string& Path() const { return path_; }
  // False when the folder cannot be created or entered, or another running
  // game holds it; one log line said why, and the game plays on without
  // touching the folder.
  bool Usable() const { return state_ == State::Usable; }
  // Another running game holds the folder.
  bool InUse() const { return state_ == State::InUse; }
  // Path() + "/" + fileName.
  std::string PathOf(std::string_view fileName) const;

 private:
  enum class State { Usable, Unusable, InUse };

  std::string path_;
  State state_ = State::Unusable;
  std::unique_ptr<FolderLock> lock_;
};

}  // namespace platform::storage
