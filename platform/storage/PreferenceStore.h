#pragma once
// The key-value store of integer settings (sound, music, blood colour), kept
// in its own file in the data folder. Values are held in memory; Save writes
// the file crash-safely, through a background writer when given one (its
// outcome is then known once the writer reports it). A damaged file, or one that holds anything but the
// store's own entries, is moved aside and the backup, or else the callers'
// defaults, take its place.
#include <map>
#include <string>
#include <string_view>

namespace platform::storage {

class BackgroundWriter;

class PreferenceStore {
 public:
  // How long a save that failed waits before the next try, unless a setting changes first.
  static constexpr double kRetrySeconds = 5;

  // Loads the file at `path` when it exists; an empty path keeps the settings
  // in memory only. Without a writer, saves write the file at once.
  explicit PreferenceStore(std::string path, BackgroundWriter* writer = nullptr);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes every entry; false when the file could not be written (as far as
  // known: a queued write counts as written until the writer says otherwise,
  // and the settings count as changed again then). Only the first failure
  // of a run of failures is logged, and the save that ends it.
  bool Save();
  // Saves only when something changed since the last load or save.
  bool SaveIfChanged() { return !changed_ || Save(); }
  // SaveIfChanged, but after a failed save the next try waits until a
  // setting takes a new value or kRetrySeconds have passed on `now` (seconds
  // of any clock that only goes forward), so a folder that refuses the file
  // is not written to on every frame.
  bool SaveWhenDue(double now);
  bool Changed() const { return changed_; }
  const std::string& FilePath() const { return path_; }

 private:
  void Load();
  void MarkChanged(bool newValue);
  void Saved(bool ok, const std::string& error);

  std::string path_;
  BackgroundWriter* writer_ = nullptr;
  std::map<std::string, int, std::less<>> values_;
  bool changed_ = false;
  bool failing_ = false;
  bool newValueSinceFailure_ = false;
  double retryAt_ = 0;
  double savedAt_ = 0;  // when SaveWhenDue last saved
};

}  // namespace platform::storage
