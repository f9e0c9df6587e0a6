#pragma once
// Keeps a data folder to one running game: the folder itself is locked
// (flock, exclusive, without waiting) for as long as a FolderLock on it
// lives, so a second program started on the same folder finds it in use
// instead of writing its own records over the first one's. The lock belongs
// to the process: every FolderLock on the same folder in one process shares
// it, and it is released when the last of them goes.
#include <sys/types.h>

#include <string>

namespace platform::storage {

class FolderLock {
 public:
  enum class State {
    Held,    // this process holds the folder
    InUse,   // another process holds it
    Failed,  // the folder cannot be locked (Error() says why)
  };

  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State GetState() const { return state_; }
  const std::string& Error() const { return error_; }

 private:
  State state_ = State::Failed;
  std::string error_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace platform::storage
