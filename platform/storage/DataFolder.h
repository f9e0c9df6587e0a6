#pragma once
// The per-user folder the game keeps its saves and settings in: the
// platform's preference path for the game, or a folder given on the command
// line (--data-dir) or in HACKLANDS_DATA_DIR. The folder is created when
// missing.
#include <string>
#include <string_view>

namespace platform::storage {

class DataFolder {
 public:
  // An empty override means the platform's per-user folder.
  explicit DataFolder(std::string_view overridePath = {});

  // The folder, without a trailing slash.
  const std::string& Path() const { return path_; }
  // False when the folder could not be created (a log line said why); writes then fail with their own message.
  bool Usable() const { return usable_; }
  // Path() + "/" + fileName.
  std::string PathOf(std::string_view fileName) const;

 private:
  std::string path_;
  bool usable_ = false;
};

}  // namespace platform::storage
