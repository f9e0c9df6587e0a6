#include "Quendrix/Scripts/Persistence/PersistenceManager.h"

#include <chrono>
#include <optional>
#include <string>

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Persistence/ScrambledFile.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "platform/storage/Utf.h"

namespace Quendrix::Persistence {

namespace {

using platform::core::Log;
using namespace platform::storage;
using Clock = std::chrono::steady_clock;

void LogElapsed(const char* prefix, Clock::time_point start, Log::Level level = Log::Level::Info) {
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  char number[32];
  Log::Write(level,
             std::string(prefix) + std::string(platform::core::chars::Fixed(ms, 3, number, sizeof number)) + "ms");
}

std::string PlainText(std::span<const uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return SanitizeUtf8(text);
}

// The record's XML text: the scrambled container when expected, and the
// file read as UTF-8 text when it is not one.
std::string RecordText(std::span<const uint8_t> bytes, bool encrypted) {
  if (encrypted)
    if (std::optional<std::string> text = ScrambledFile::Unscramble(bytes)) return std::move(*text);
  return PlainText(bytes);
}

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && (c < '\t' || c > '\r')) return false;
  return true;
}

}  // namespace

void PersistenceManagerBase::Dirty() {
  Log::Write("Dirtied");
  _dirty = true;
}

void PersistenceManagerBase::SaveIfDirty(bool incrementTag) {
  if (!_dirty) return;
  Log::Write("Dirty");
  Save(incrementTag);
}

bool PersistenceManagerBase::RunForTheFirstTime() const {
  const SyncDataBase* data = RecordIfAny();
  return !data || data->FirstTime;
}

void PersistenceManagerBase::SetRunForTheFirstTime(bool value) {
  SyncDataBase* data = RecordIfAny();
  if (!data || data->FirstTime == value) return;
  data->FirstTime = value;
  Dirty();
}

void PersistenceManagerBase::Load() {
  Log::Write("Load");
  const Clock::time_point start = Clock::now();
  SyncDataBase& data = Record();
  data.ResetIdentifiers();
  Storage* storage = Storage::Of(*this);
  if (!storage) Log::Warn("Persistence: no data folder; the record starts fresh");
  // A save still on its way is finished first, so the load reads it.
  if (storage) storage->Flush();
  // A folder that cannot be used was reported once when the run started.
  const bool usable = storage && storage->Folder().Usable();
  const std::string path = usable ? storage->PathOf(data.FileName()) : std::string();
  if (!usable || (!Files::Present(path) && !Files::Present(Files::BackupPath(path)))) {
    data.SetToDefault("none");
  } else {
    XmlDocument doc;
    Files::LoadWithBackup(path, [&](std::span<const uint8_t> bytes) {
      const std::string text = RecordText(bytes, data.Encrypted());
      if (IsBlank(text) || !ParseXml(doc, text)) return false;
      const XmlNode root = doc.document_element();
      if (!root) return false;
      data.Load(doc, root);
      return true;
    });
  }
  DataAssets::TextList::Init(data.CurrentLanguage);
  if (data.SoundSetting) data.SoundSetting->Restore();
  if (data.MusicSettings) data.MusicSettings->Restore();
  LogElapsed("Loaded in ", start);
}

// The store counts as clean once the record is handed over; a write that
// fails later makes it dirty again, so that the next SaveIfDirty tries anew.
FileTarget PersistenceManagerBase::RecordFile(Storage& storage, const SyncDataBase& data) {
  return {storage.PathOf(data.FileName()), storage.Writer(), [this](bool ok, const std::string& error) {
            if (ok) return;
            Log::Error("Save failed: " + error);
            _dirty = true;
          }};
}

bool PersistenceManagerBase::Save(bool incrementTag) {
  Log::Write("Save");
  const Clock::time_point start = Clock::now();
  SyncDataBase& data = Record();
  if (incrementTag) data.SaveTag += 1;
  Storage* storage = Storage::Of(*this);
  if (!storage) Log::Error("Persistence: no data folder; the record is not saved");
  const bool wasDirty = _dirty;
  _dirty = false;
  if (!storage || !storage->Folder().Usable() || !data.SaveToFileCallback(RecordFile(*storage, data))) {
    _dirty = wasDirty;
    LogElapsed("Save failed in ", start, Log::Level::Error);
    return false;
  }
  LogElapsed("Saved in ", start);
  // A writer without a thread has already told how the write went.
  return !_dirty;
}

}  // namespace Quendrix::Persistence
