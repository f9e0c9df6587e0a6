#include "platform/storage/PreferenceStore.h"

#include <charconv>

#include "platform/storage/Files.h"
#include "platform/storage/Xml.h"

namespace platform::storage {

namespace {

// <Preferences><Int key="...">value</Int>...</Preferences>
constexpr const char* kRoot = "Preferences";
constexpr const char* kEntry = "Int";
constexpr const char* kKey = "key";

bool ParseInt(std::string_view text, int& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n')) text.remove_suffix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) { Load(); }

void PreferenceStore::Load() {
  values_.clear();
  Files::LoadWithBackup(path_, [this](std::span<const uint8_t> bytes) {
    XmlDocument doc;
    if (!ParseXml(doc, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return false;
    const XmlNode root = doc.child(kRoot);
    if (!root) return false;
    for (const XmlNode entry : root.children(kEntry)) {
      int value = 0;
      if (ParseInt(InnerText(entry), value)) values_[entry.attribute(kKey).value()] = value;
    }
    return true;
  });
  changed_ = false;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  changed_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changed_ = true;
}

bool PreferenceStore::Save() {
  XmlDocument doc;
  XmlNode root = doc.append_child(kRoot);
  for (const auto& [key, value] : values_) {
    XmlNode entry = AppendTextElement(root, kEntry, std::to_string(value));
    entry.append_attribute(kKey).set_value(key.c_str());
  }
  if (!SaveXml(doc, path_, XmlFormat::Indented)) return false;
  changed_ = false;
  return true;
}

}  // namespace platform::storage
