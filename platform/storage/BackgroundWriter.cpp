/*
 * Moves file writes to a worker thread and brings their outcomes back to the thread that asks for
 * them. Write puts a job on queue_, Work runs it through Carry, and the outcome waits in finished_
 * until Report or Flush calls its listeners. The threads share this state under mutex_, which is
 * released during the disk write and while listeners run.
 */
#include "platform/storage/BackgroundWriter.h"

#include "platform/core/Log.h"

namespace platform::storage {

BackgroundWriter::BackgroundWriter(Mode mode, WriteFile writeFile) : mode_(mode), writeFile_(std::move(writeFile)) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot miss it between testing its wait condition and
    // falling asleep.
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

BackgroundWriter::Outcome BackgroundWriter::Carry(Job& job) const {
  Outcome outcome;
  outcome.ok = writeFile_(job.path, job.bytes, job.backup, outcome.error);
  outcome.listeners = std::move(job.listeners);
  return outcome;
}

void BackgroundWriter::Write(std::string path, std::vector<uint8_t> bytes, Backup backup, Done done) {
  Job job{std::move(path), std::move(bytes), backup, {}};
  if (done) job.listeners.push_back(std::move(done));
  if (mode_ == Mode::Inline) {
    finished_.push_back(Carry(job));
    Report();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // The worker takes jobs off the queue before writing them, so a queued
    // job of the same file has not started and may take the new bytes.
    bool merged = false;
    for (Job& queued : queue_) {
      if (queued.path != job.path) continue;
      queued.bytes = std::move(job.bytes);
      queued.backup = job.backup;
      for (Done& listener : job.listeners) queued.listeners.push_back(std::move(listener));
      merged = true;
      break;
    }
    if (!merged) queue_.push_back(std::move(job));
    // The thread starts with the first background write; Work then waits for the mutex until this
    // block ends.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

void BackgroundWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, with nothing left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set before unlocking: otherwise Flush could find the queue empty and return while this job
    // is still being written.
    busy_ = true;
    lock.unlock();
    Outcome outcome = Carry(job);
    lock.lock();
    // Stored under the same lock that clears busy_, so a woken Flush finds the outcome ready for
    // Report.
    finished_.push_back(std::move(outcome));
    busy_ = false;
    idle_.notify_all();
  }
}

void BackgroundWriter::Report() {
  // Taken out first: a listener may write again, and report again when inline.
  std::vector<Outcome> outcomes;
  {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return;
    outcomes.swap(finished_);
  }
  for (Outcome& outcome : outcomes) {
    if (outcome.listeners.empty() && !outcome.ok) core::Log::Warn("Storage: " + outcome.error);
    for (Done& listener : outcome.listeners) listener(outcome.ok, outcome.error);
  }
}

void BackgroundWriter::Flush() {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }
  Report();
}

size_t BackgroundWriter::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + (busy_ ? 1 : 0);
}

}  // namespace platform::storage
