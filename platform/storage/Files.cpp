#include "platform/storage/Files.h"

#include <fcntl.h>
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

void LogError(std::string_view what, const std::string& path) {
  Log::Write("Storage: " + std::string(what) + " " + path + ": " + std::strerror(errno));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

// Writes a complete file at `path` (which is not yet in use) and syncs it.
bool WriteFresh(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return ok;
}

// The backup becomes a second name of the current file (or a copy where
// links are not supported); the current file itself is never touched.
bool KeepBackup(const std::string& path) {
  const std::string backup = Files::BackupPath(path);
  const std::string pending = backup + ".tmp";
  ::unlink(pending.c_str());
  if (::link(path.c_str(), pending.c_str()) != 0) {
    ReadResult current = Files::ReadBytes(path);
    if (!current.Ok() || !WriteFresh(pending, current.bytes.data(), current.bytes.size())) return false;
  }
  return ::rename(pending.c_str(), backup.c_str()) == 0;
}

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
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
  return text;
}

}  // namespace

bool Files::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ReadResult Files::ReadBytes(const std::string& path, uint64_t maxBytes) {
  ReadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    if (result.status == ReadStatus::Failed) LogError("cannot open", path);
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.status = ReadStatus::Failed;
    Log::Write("Storage: " + path + " is not a readable file");
    return result;
  }
  if (uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    result.status = ReadStatus::TooLarge;
    Log::Write("Storage: " + path + " has " + std::to_string(st.st_size) + " bytes, more than the " +
               std::to_string(maxBytes) + " allowed");
    return result;
  }
  // The size is only a hint: a file that grows while being read is still cut at the cap.
  result.bytes.resize(size_t(st.st_size));
  size_t filled = 0;
  for (;;) {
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

bool Files::WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string pending = path + ".tmp";
  if (!WriteFresh(pending, bytes.data(), bytes.size())) {
    LogError("cannot write", pending);
    ::unlink(pending.c_str());
    return false;
  }
  if (Exists(path) && !KeepBackup(path)) LogError("cannot keep a backup of", path);
  if (::rename(pending.c_str(), path.c_str()) != 0) {
    LogError("cannot replace", path);
    ::unlink(pending.c_str());
    return false;
  }
  SyncFolder(path);
  NoteDataWritten();
  return true;
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  return WriteBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::string> Files::MoveAside(const std::string& path) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string target = base;
  for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    LogError("cannot move aside the damaged file", path);
    return std::nullopt;
  }
  NoteDataWritten();
  Log::Write("Storage: " + path + " is damaged; kept as " + target);
  return target;
}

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
