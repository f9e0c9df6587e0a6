#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace platform::storage {

namespace {

// The folders this process has locked: one descriptor holding the lock and
// the number of FolderLocks sharing it. An flock belongs to the open file,
// so a second open and lock of the same folder from this process would
// refuse itself; the table lets it share the first one instead.
struct HeldFolders {
  struct Entry {
    int fd = -1;
    int users = 0;
  };
  std::mutex mutex;
  std::map<std::pair<dev_t, ino_t>, Entry> entries;

  static HeldFolders& OfProcess() {
    static HeldFolders held;
    return held;
  }
};

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    error_ = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return;
  }
  device_ = st.st_dev;
  inode_ = st.st_ino;
  HeldFolders& held = HeldFolders::OfProcess();
  const std::lock_guard guard(held.mutex);
  HeldFolders::Entry& entry = held.entries[{device_, inode_}];
  if (entry.users > 0) {
    ::close(fd);
  } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    entry.fd = fd;
  } else {
    state_ = errno == EWOULDBLOCK ? State::InUse : State::Failed;
    error_ = std::strerror(errno);
    ::close(fd);
    held.entries.erase({device_, inode_});
    return;
  }
  entry.users += 1;
  state_ = State::Held;
}

FolderLock::~FolderLock() {
  if (state_ != State::Held) return;
  HeldFolders& held = HeldFolders::OfProcess();
  const std::lock_guard guard(held.mutex);
  const auto it = held.entries.find({device_, inode_});
  if (it == held.entries.end() || --it->second.users > 0) return;
  ::close(it->second.fd);
  held.entries.erase(it);
}

}  // namespace platform::storage
