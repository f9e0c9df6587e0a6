#pragma once
// Whole-file reads and crash-safe writes in the data folder. A write goes to
// a temporary file in the same folder, is flushed to disk and renamed over
// the old file, and the file it replaces is kept as "<name>.bak", so a crash
// at any moment leaves either the old or the new file, and a reader can fall
// back to the previous good one. Temporary files get fresh names and are
// created exclusively, so a link planted in the folder is never followed.
// Reads are capped in size, so a damaged or hostile file never makes the
// game allocate without bound, and refuse anything but a regular file
// without waiting on it (a FIFO, a device).
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

// No file the game writes comes near this; anything larger is treated as damaged.
inline constexpr uint64_t kMaxReadBytes = 16u << 20;

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::vector<uint8_t> bytes;
  bool Ok() const { return status == ReadStatus::Ok; }
};

// Where a record came from when loaded with Files::LoadWithBackup.
enum class LoadSource { None, Main, Backup };

enum class Backup { Keep, None };

class Files {
 public:
  // A regular file (or a link to one) is at `path`.
  static bool Exists(const std::string& path);
  // Anything at all is at `path`, a dangling link included.
  static bool Present(const std::string& path);
  // A descriptor reading the regular file at `path`, opened without blocking
  // on a FIFO or device, which are refused. -1 when it cannot be opened:
  // `error` then says why, or is empty when nothing is at `path`.
  static int OpenToRead(const std::string& path, std::string& error);
  // The whole file. A file above `maxBytes` or one that cannot be read is
  // refused with a log line; a missing file is not logged.
  static ReadResult ReadBytes(const std::string& path, uint64_t maxBytes = kMaxReadBytes);
  // The whole file as UTF-8 text: a leading byte-order mark is dropped and
  // invalid sequences become U+FFFD. Nothing when the read is refused.
  static std::optional<std::string> ReadText(const std::string& path, uint64_t maxBytes = kMaxReadBytes);

  // Replaces the file crash-safely (see above), keeping the old one as the
  // backup when asked; false, with the cause in `error`, when it fails. Only
  // a backup that cannot be kept is logged: the write goes on without it.
  static bool Replace(const std::string& path, std::span<const uint8_t> bytes, Backup backup, std::string& error);
  // Replace for a file only its user may read (a sign-in token): created
  // readable by the user alone, and without a backup.
  static bool ReplaceSecret(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
  // Replace with the backup kept; false, with a log line, when it fails.
  static bool WriteBytes(const std::string& path, std::span<const uint8_t> bytes);
  static bool WriteText(const std::string& path, std::string_view text);

  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
  // Renames a damaged file to "<path>.damaged-<UTC time>" so nothing is
  // silently lost, and logs it. The new path, or nothing when the rename failed.
  static std::optional<std::string> MoveAside(const std::string& path);

  // Reads `path`, or its backup when `path` is missing or damaged. `accept`
  // gets the bytes and returns true when they hold a usable record; a file
  // that is present but refused or not accepted is moved aside.
  static LoadSource LoadWithBackup(const std::string& path,
                                   const std::function<bool(std::span<const uint8_t>)>& accept);

 private:
  static bool Replace(const std::string& path, std::span<const uint8_t> bytes, Backup backup, mode_t mode,
                      std::string& error);
};

}  // namespace platform::storage
