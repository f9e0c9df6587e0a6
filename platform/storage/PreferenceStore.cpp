/*
 * Keeps whole-number settings in a map and stores them as one small XML file. The constructor
 * loads them, the setters change the map and mark it changed, and SaveWhenDue, given the current
 * time, decides whether Save should write. Each write ends in Saved, called directly or through
 * the background writer's Report, which marks the values changed again after a failure and sets
 * the time for the next try. With an empty path the settings live in memory only.
 */
#include "platform/storage/PreferenceStore.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/Xml.h"

namespace platform::storage {

namespace {

// <Preferences><Int key="...">value</Int>...</Preferences>
constexpr const char* kRoot = "Preferences";
constexpr const char* kEntry = "Int";
constexpr const char* kKey = "key";

// from_chars skips no blanks, so they are trimmed first, and it must consume all the rest: " 42 "
// gives 42, while "42px", an empty text or a number too large for int is refused.
bool ParseInt(std::string_view text, int& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n')) text.remove_suffix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path, BackgroundWriter* writer) : path_(std::move(path)), writer_(writer) {
  Load();
}

void PreferenceStore::Load() {
  values_.clear();
  changed_ = false;
  if (path_.empty()) return;
  // Returning false makes LoadWithBackup move the file aside and try the backup. Values are
  // gathered in a local map, so a file rejected halfway leaves none of its entries in values_.
  Files::LoadWithBackup(path_, [this](std::span<const uint8_t> bytes) {
    XmlDocument doc;
    if (!ParseXml(doc, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return false;
    const XmlNode root = SoleRoot(doc, kRoot);
    if (!root) return false;
    std::map<std::string, int, std::less<>> values;
    for (const XmlNode entry : root.children()) {
      // Anything but the store's own entries means the file is not one the store wrote.
      if (entry.type() != pugi::node_element || std::string_view(entry.name()) != kEntry || !entry.attribute(kKey))
        return false;
      int value = 0;
      if (ParseInt(InnerText(entry), value)) {
        // When a key appears twice, the later entry wins.
        values[entry.attribute(kKey).value()] = value;
      } else {
        core::Log::Warn("Storage: the setting \"" + std::string(entry.attribute(kKey).value()) + "\" in " + path_ +
                        " is not a whole number; its default is used");
      }
    }
    values_ = std::move(values);
    return true;
  });
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
    MarkChanged(true);
  } else {
    // Compared before the assignment below. Setting 5 over 5 still marks the store changed, but
    // does not count as a new value and so does not cut short the wait after a failed save.
    MarkChanged(it->second != value);
    it->second = value;
  }
}

void PreferenceStore::MarkChanged(bool newValue) {
  changed_ = true;
  newValueSinceFailure_ = newValueSinceFailure_ || newValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkChanged(true);
}

bool PreferenceStore::Save() {
  if (path_.empty()) return false;
  XmlDocument doc;
  XmlNode root = doc.append_child(kRoot);
  for (const auto& [key, value] : values_) {
    XmlNode entry = AppendTextElement(root, kEntry, std::to_string(value));
    entry.append_attribute(kKey).set_value(key.c_str());
  }
  const std::string text = ToXmlString(doc, XmlFormat::Indented);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  // The values as they are now are on their way; a failure marks them changed again.
  changed_ = false;
  // Both flags are cleared before the write, because Saved may run before Write or Replace's line
  // is over; clearing them afterwards would wipe out the failure it noted.
  newValueSinceFailure_ = false;
  if (writer_) {
    // The listener holds this store, so the store must still exist when the writer reports.
    writer_->Write(path_, std::move(bytes), Backup::Keep,
                   [this](bool ok, const std::string& error) { Saved(ok, error); });
  } else {
    std::string error;
    Saved(Files::Replace(path_, bytes, Backup::Keep, error), error);
  }
  // With a background writer the outcome is usually not known yet, so true means only that no
  // failure has been reported for these values.
  return !(failing_ && changed_);
}

void PreferenceStore::Saved(bool ok, const std::string& error) {
  if (!ok) {
    // Logged for the first failure in a row only; a later success clears failing_, and the next
    // failure is logged again.
    if (!failing_) core::Log::Warn("Storage: " + error + "; the settings are kept until they can be saved");
    failing_ = true;
    changed_ = true;
    // Counted from when SaveWhenDue started the save, not from when the failure was heard.
    retryAt_ = savedAt_ + kRetrySeconds;
    return;
  }
  if (failing_) core::Log::Write("Storage: the settings are saved again in " + path_);
  failing_ = false;
}

bool PreferenceStore::SaveWhenDue(double now) {
  if (!changed_) return true;
  // After a failure the same values wait until retryAt_, but a new value is tried at once.
  if (failing_ && !newValueSinceFailure_ && now < retryAt_) return false;
  savedAt_ = now;
  return Save();
}

}  // namespace platform::storage
