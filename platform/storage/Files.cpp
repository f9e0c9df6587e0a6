/*
 * Reads whole files with a size cap and replaces them through a temporary file in the same folder.
 * Replace writes and syncs the new bytes under a fresh name, keeps the old file as a backup when
 * asked, then renames the new one into place and syncs the folder. LoadWithBackup is the reading
 * counterpart: it tries the file, then its backup, and moves aside what it cannot use. The helpers
 * report failure through errno, so each cleanup step has to preserve it until the message is
 * built.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/storage/BrowserSync.h"
#include "platform/storage/Utf.h"

namespace platform::storage {

namespace {

using core::Log;

// Reads errno, so call it before any cleanup that could change the value.
std::string Cause(std::string_view what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

void LogError(std::string_view what, const std::string& path) { Log::Warn("Storage: " + Cause(what, path)); }

// "saves/a.xml" gives "saves", "/a.xml" gives "/" and "a.xml" gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// One write may take fewer bytes than asked, so the loop moves on by what was taken; a call
// interrupted by a signal is simply repeated. On false, errno holds the cause.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// "<path>.tmp-" and six random letters or digits.
std::string FreshName(const std::string& path) {
  static constexpr char kSymbols[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  uint8_t random[6] = {};
  if (::getentropy(random, sizeof random) != 0) {
    // Without the kernel's randomness the clock will do: the name is only
    // taken when no file has it, so a guessed name costs one more try.
    auto ticks = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // Each symbol drops five more low bits of the clock, so the six bytes differ in which bits
    // they come from.
    for (uint8_t& r : random) r = uint8_t(ticks >>= 5);
  }
  std::string name = path + ".tmp-";
  // sizeof counts the closing zero, hence the minus one: 36 symbols, and a random byte of 200
  // gives 200 % 36 = 20, the letter u.
  for (uint8_t r : random) name += kSymbols[r % (sizeof kSymbols - 1)];
  return name;
}

// Calls `take(name)` with fresh names beside `path` until one is not yet in
// the folder; the name it took, or nothing with errno set.
template <typename Take>
std::optional<std::string> AtFreshName(const std::string& path, Take&& take) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = FreshName(path);
    if (take(name)) return name;
    // Only a name already taken is worth another try; a full disk or a forbidden folder would fail
    // under each name. After 100 clashes errno is still EEXIST for the caller.
    if (errno != EEXIST) break;
  }
  return std::nullopt;
}

// A new file beside `path` holding the bytes, synced to disk; its name, or
// nothing (errno set, nothing left behind). It is created exclusively, so a
// link or file planted under the name is never written through.
std::optional<std::string> WriteFresh(const std::string& path, const uint8_t* data, size_t size, mode_t mode = 0644) {
  int fd = -1;
  const std::optional<std::string> name = AtFreshName(path, [&fd, mode](const std::string& candidate) {
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    return fd >= 0;
  });
  if (!name) return std::nullopt;
  // The sync has to come before the caller's rename: otherwise a crash could leave the final name
  // on a file whose bytes never reached the disk.
  bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  // close and unlink may overwrite errno, so the first failure is remembered here. A failing close
  // counts only when the write and sync went well.
  int savedErrno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok) return name;
  ::unlink(name->c_str());
  errno = savedErrno;
  return std::nullopt;
}

// The backup becomes a second name of the current file (or a copy where
// links are not supported, or when the current file is itself a link); the
// current file itself is never touched.
bool KeepBackup(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  std::optional<std::string> pending;
  // A failed link leaves pending empty, just as a non-regular file does, and both go on to the
  // copy below.
  if (S_ISREG(st.st_mode))
    pending = AtFreshName(path, [&path](const std::string& name) { return ::link(path.c_str(), name.c_str()) == 0; });
  if (!pending) {
    ReadResult current = Files::ReadBytes(path);
    if (!current.Ok()) return false;
    pending = WriteFresh(path, current.bytes.data(), current.bytes.size());
    if (!pending) return false;
  }
  // link refuses a name that exists, so the backup is made under a fresh name and then renamed
  // over the previous .bak, which stays in place until that moment.
  if (::rename(pending->c_str(), Files::BackupPath(path).c_str()) == 0) return true;
  const int savedErrno = errno;
  ::unlink(pending->c_str());
  errno = savedErrno;
  return false;
}

// A rename changes the folder, not the file, so the folder needs its own sync to keep the new name
// after a power loss. Errors are ignored, as the new file is already in place.
void SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string UtcStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0. Fixed widths (7 milliseconds become 007) make the
  // names sort by time.
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
  return text;
}

}  // namespace

bool Files::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::Present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

int Files::OpenToRead(const std::string& path, std::string& error) {
  error.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file leaves the error empty, which is how ReadBytes tells Missing from Failed.
    if (errno != ENOENT) error = Cause("cannot open", path);
    return -1;
  }
  struct stat st {};
  // Checks the open descriptor rather than the path, so the file examined is the one that will be
  // read, even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + " is not a regular file";
    return -1;
  }
  // Reading a regular file never waits; the descriptor goes back to plain reads.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

ReadResult Files::ReadBytes(const std::string& path, uint64_t maxBytes) {
  ReadResult result;
  std::string error;
  const int fd = OpenToRead(path, error);
  if (fd < 0) {
    result.status = error.empty() ? ReadStatus::Missing : ReadStatus::Failed;
    if (!error.empty()) Log::Warn("Storage: " + error);
    return result;
  }
  struct stat st {};
  ::fstat(fd, &st);
  if (uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    result.status = ReadStatus::TooLarge;
    Log::Warn("Storage: " + path + " has " + std::to_string(st.st_size) + " bytes, more than the " +
              std::to_string(maxBytes) + " allowed");
    return result;
  }
  // The size is only a hint: a file that grows while being read is still cut at the cap.
  result.bytes.resize(size_t(st.st_size));
  size_t filled = 0;
  for (;;) {
    // A full buffer does not prove the end of the file; only a read of 0 does. A 10000-byte file
    // fills its buffer, which grows to 14096, the next read returns 0, and the result is cut back
    // to 10000. An empty file takes the same way and ends as Ok with no bytes.
    if (filled == result.bytes.size()) {
      if (filled >= maxBytes) break;
      result.bytes.resize(std::min<uint64_t>(maxBytes, filled + 4096));
    }
    const ssize_t n = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      LogError("cannot read", path);
      ::close(fd);
      result.bytes.clear();
      result.status = ReadStatus::Failed;
      return result;
    }
    if (n == 0) break;
    filled += size_t(n);
  }
  ::close(fd);
  result.bytes.resize(filled);
  result.status = ReadStatus::Ok;
  return result;
}

std::optional<std::string> Files::ReadText(const std::string& path, uint64_t maxBytes) {
  ReadResult read = ReadBytes(path, maxBytes);
  if (!read.Ok()) return std::nullopt;
  std::string_view bytes(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return SanitizeUtf8(bytes);
}

bool Files::Replace(const std::string& path, std::span<const uint8_t> bytes, Backup backup, std::string& error) {
  return Replace(path, bytes, backup, 0644, error);
}

bool Files::ReplaceSecret(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  return Replace(path, bytes, Backup::None, 0600, error);
}

bool Files::Replace(const std::string& path, std::span<const uint8_t> bytes, Backup backup, mode_t mode,
                    std::string& error) {
  const std::optional<std::string> pending = WriteFresh(path, bytes.data(), bytes.size(), mode);
  if (!pending) {
    error = Cause("cannot write", path);
    return false;
  }
  // Done only once the new bytes are safely on disk, and before the rename, after which the old
  // contents would have no name left to link or copy from.
  if (backup == Backup::Keep && Exists(path) && !KeepBackup(path)) LogError("cannot keep a backup of", path);
  if (::rename(pending->c_str(), path.c_str()) != 0) {
    // The message is built before unlink, which could change errno.
    error = Cause("cannot replace", path);
    ::unlink(pending->c_str());
    return false;
  }
  SyncFolder(path);
  NoteDataWritten();
  return true;
}

bool Files::WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::string error;
  if (Replace(path, bytes, Backup::Keep, error)) return true;
  Log::Warn("Storage: " + error);
  return false;
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  return WriteBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::string> Files::MoveAside(const std::string& path) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string target = base;
  // rename would silently overwrite an existing target, so a second file damaged within the same
  // millisecond gets "-2", the next "-3".
  for (int n = 2; Present(target); ++n) target = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    LogError("cannot move aside the damaged file", path);
    return std::nullopt;
  }
  NoteDataWritten();
  Log::Warn("Storage: " + path + " is damaged; kept as " + target);
  return target;
}

// accept may run twice, first on the main file and then on the backup, so it must leave no partial
// state behind when it returns false. A backup that is used stays under its .bak name. As the main
// file is then gone, the next Replace finds nothing to back up and leaves that good backup alone.
LoadSource Files::LoadWithBackup(const std::string& path, const std::function<bool(std::span<const uint8_t>)>& accept) {
  const std::string candidates[] = {path, BackupPath(path)};
  for (int i = 0; i < 2; ++i) {
    ReadResult read = ReadBytes(candidates[i]);
    if (read.status == ReadStatus::Missing) continue;
    if (read.Ok() && accept(read.bytes)) return i == 0 ? LoadSource::Main : LoadSource::Backup;
    MoveAside(candidates[i]);
  }
  return LoadSource::None;
}

}  // namespace platform::storage
