#include "Scripts/Hacklands/SliceStats/SliceStats.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "platform/storage/Utf.h"

namespace Hacklands {

using namespace platform::storage;

void SliceStats::ResetCurrent() {
  for (SliceStat* stat : Stats)
    if (stat) stat->ResetCurrent();
}

bool SliceStats::Save() {
  XmlDocument doc;
  XmlNode root = doc.append_child(_xmlRoot);
  for (SliceStat* stat : Stats)
    if (stat) stat->Save(doc, root);
  Storage* storage = Storage::Of(*this);
  if (!storage) {
    platform::core::Log::Error("SliceStats: no data folder; the statistics are not saved");
    return false;
  }
  // A folder that cannot be used was reported once when the run started.
  if (!storage->Folder().Usable()) return false;
  const std::string text = ToXmlString(doc, XmlFormat::Indented);
  storage->Writer().Write(storage->PathOf(_filename), std::vector<uint8_t>(text.begin(), text.end()), Backup::Keep);
  return true;
}

void SliceStats::Load() {
  XmlDocument doc;
  Storage* storage = Storage::Of(*this);
  if (storage) storage->Flush();  // a save still on its way is finished first, so the load reads it
  if (storage && storage->Folder().Usable()) {
    // A document with another root is not a statistics file: it is kept aside like a damaged one.
    Files::LoadWithBackup(storage->PathOf(_filename), [&doc](std::span<const uint8_t> bytes) {
      std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
      return ParseXml(doc, SanitizeUtf8(text)) && SoleRoot(doc, _xmlRoot);
    });
  }
  const XmlNode root = SoleRoot(doc, _xmlRoot);
  for (SliceStat* stat : Stats)
    if (stat) stat->Load(root);
}

}  // namespace Hacklands
