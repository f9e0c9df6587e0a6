#pragma once
// The key-value store of integer settings (sound, music, blood colour), kept
// in its own file in the data folder. Values are held in memory; Save writes
// the file crash-safely. A damaged file is moved aside and the backup, or
// else the callers' defaults, take its place.
#include <map>
#include <string>
#include <string_view>

namespace platform::storage {

class PreferenceStore {
 public:
  // Loads the file at `path` when it exists.
  explicit PreferenceStore(std::string path);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes every entry; false, with a log line, when the file cannot be written.
  bool Save();
  // Saves only when something changed since the last load or save.
  bool SaveIfChanged() { return !changed_ || Save(); }
  bool Changed() const { return changed_; }
  const std::string& FilePath() const { return path_; }

 private:
  void Load();

  std::string path_;
  std::map<std::string, int, std::less<>> values_;
  bool changed_ = false;
};

}  // namespace platform::storage
