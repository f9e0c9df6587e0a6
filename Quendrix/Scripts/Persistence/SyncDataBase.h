#pragma once
// The base of every saved record: the header elements (versions, owner
// identity, save counter, first-run flag), the chosen language and the sound
// and music settings, plus the operations a record type overrides to add its
// own elements and choose its file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/Xml.h"

namespace Quendrix::DataAssets {
class Identifier;
class IdentifierReference;
class IdentifierSet;
class PrefsToggle;
class TextList;
}  // namespace Quendrix::DataAssets

namespace Quendrix::Persistence {

class SyncDataBase {
 public:
  using XmlDocument = platform::storage::XmlDocument;
  using XmlNode = platform::storage::XmlNode;

  SyncDataBase() = default;
  virtual ~SyncDataBase() = default;

  // Authored: identifiers a record may refer to.
  DataAssets::IdentifierSet* _identifiers = nullptr;
  // Working copy of _identifiers, rebuilt at every load.
  std::vector<DataAssets::Identifier*> PersistenceIdentifiers;
  int64_t SaveTag = 0;
  std::string GoogleID = "none";
  bool FirstTime = true;
  // Authored: the stored language is looked up in Texts->Languages.
  DataAssets::TextList* Texts = nullptr;
  DataAssets::Identifier* DefaultLanguage = nullptr;
  DataAssets::IdentifierReference* CurrentLanguage = nullptr;
  DataAssets::PrefsToggle* SoundSetting = nullptr;
  DataAssets::PrefsToggle* MusicSettings = nullptr;

  static constexpr int _headerVersion = 1;

  // File name inside the data folder.
  virtual std::string FileName() const { return "persistent.bin"; }
  // The record version this type writes.
  virtual int SaveVersion() const = 0;
  // Writes the whole record to `file.path` through its writer: the bytes are
  // made now, the file is written off the caller's thread and `file.done`
  // hears how that went. False when the record could not be handed over.
  virtual bool SaveToFileCallback(const platform::storage::FileTarget& file) = 0;
  // Whether the file is expected in the scrambled container.
  virtual bool Encrypted() const { return true; }
  // Reads the record's elements from `root`.
  virtual void Load(XmlDocument& doc, XmlNode root);
  // Appends the record's elements to `root`.
  virtual void Save(XmlDocument& doc, XmlNode root);
  virtual bool IsEqual(const SyncDataBase& other, bool excludeSaveTag) const;
  virtual void Merge(const SyncDataBase& /*other*/) {}
  // Copies the header values from `other`.
  virtual void Replace(const SyncDataBase& other);
  // A fresh record owned by `googleID`; the language becomes DefaultLanguage, with notification.
  virtual void SetToDefault(const std::string& googleID);

  int Version() const { return _version; }
  int HeaderVersionFromFile() const { return _headerVersionFromFile; }

  void ResetIdentifiers();
  // The first of PersistenceIdentifiers with this GUID, or nullptr.
  DataAssets::Identifier* GetIdentifier(std::string_view guid) const;

 private:
  int _headerVersionFromFile = -1;
  int _version = 1;
};

}  // namespace Quendrix::Persistence
