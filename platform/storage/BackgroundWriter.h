#pragma once
// Crash-safe file writes (Files::Replace) off the caller's thread, so that a
// frame that saves never waits on the disk. A write is a path and a snapshot
// of the file's new bytes, taken by the caller before it goes on. One worker
// thread writes them in the order they came, with one exception: a newer
// snapshot of a file whose write has not started yet takes the older one's
// place (the older one would only be overwritten), while a write already in
// progress always finishes first, so a file never goes back to older bytes.
// How each write went is told on the caller's thread, in Report() or
// Flush(); a failed write nobody listens to is logged there.
//
// Where the platform has no threads (the browser built without them) the
// writer writes in Write itself and tells its outcome at once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/Files.h"

namespace platform::storage {

class BackgroundWriter {
 public:
  enum class Mode { Background, Inline };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr Mode kPlatformMode = Mode::Inline;
#else
  static constexpr Mode kPlatformMode = Mode::Background;
#endif
  // How a write went: `error` says why it failed.
  using Done = std::function<void(bool ok, const std::string& error)>;
  // What carries out one write (Files::Replace unless a test watches the writes).
  using WriteFile =
      std::function<bool(const std::string& path, std::span<const uint8_t> bytes, Backup backup, std::string& error)>;

  explicit BackgroundWriter(Mode mode = kPlatformMode, WriteFile writeFile = ReplaceFile);
  // Finishes every queued write; outcomes not yet reported are dropped, as
  // those who would hear them may be gone.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues `bytes` to replace the file at `path`. `done` hears how the write
  // holding these bytes (or newer ones of the same file) went.
  void Write(std::string path, std::vector<uint8_t> bytes, Backup backup, Done done = {});
  // Tells the outcomes of the writes finished since the last call, in the order they finished.
  void Report();
  // Waits until every queued write is done, then reports.
  void Flush();
  // Writes queued or in progress.
  size_t Pending() const;
  Mode WriteMode() const { return mode_; }

 private:
  struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
    Backup backup = Backup::Keep;
    std::vector<Done> listeners;
  };
  struct Outcome {
    std::vector<Done> listeners;
    bool ok = false;
    std::string error;
  };

  // Files::Replace with the files' usual permissions.
  static bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, Backup backup, std::string& error) {
    return Files::Replace(path, bytes, backup, error);
  }
  void Work();
  Outcome Carry(Job& job) const;

  const Mode mode_;
  const WriteFile writeFile_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job came, or it is time to stop
  std::condition_variable idle_;  // Flush: the worker finished a job
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::vector<Outcome> finished_;
  std::thread worker_;
};

// A file to be written through a writer and who hears how it went: what a
// record is handed to write itself.
struct FileTarget {
  std::string path;
  BackgroundWriter& writer;
  BackgroundWriter::Done done;

  // Queues `bytes` as the file's new contents, the old file kept as its backup.
  void Write(std::vector<uint8_t> bytes) const { writer.Write(path, std::move(bytes), Backup::Keep, done); }
};

}  // namespace platform::storage
