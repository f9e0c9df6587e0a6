/*
 * Moves a record's shared header between memory and the children of an XML root, and compares,
 * copies or resets it. Save writes the element names that Load reads back, and Load gives an
 * absent or unparsable value a fallback instead of failing. Load, Save and SetToDefault also pass
 * the language on to CurrentLanguage when one is set. Identifier lookups search a working list
 * that ResetIdentifiers must have filled first.
 */
#include "Quendrix/Scripts/Persistence/SyncDataBase.h"

#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/IdentifierSet.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Persistence/XmlHelper.h"
#include "platform/core/Log.h"

namespace Quendrix::Persistence {

using platform::storage::AppendTextElement;
using platform::storage::InnerText;

void SyncDataBase::Load(XmlDocument&, XmlNode root) {
  // A missing SaveVersion counts as this type's current version, not as an old one.
  _version = XmlHelper::IntFromNode(root, "SaveVersion", SaveVersion());
  _headerVersionFromFile = XmlHelper::IntFromNode(root, "HeaderVersion", 1);
  platform::core::Log::Write("Header version:" + std::to_string(_headerVersionFromFile));
  // A record without an owner is the fresh record's "none".
  const XmlNode googleId = root.child("GoogleID");
  GoogleID = googleId ? InnerText(googleId) : "none";
  SaveTag = XmlHelper::LongFromNode(root, "SaveTag", 0);
  FirstTime = XmlHelper::BoolFromNode(root, "FirstTime", true);
  if (CurrentLanguage) {
    std::span<DataAssets::Identifier* const> languages;
    if (Texts) languages = Texts->Languages;
    CurrentLanguage->Load(root.child("Language"), languages, DefaultLanguage);
  }
}

void SyncDataBase::Save(XmlDocument& doc, XmlNode root) {
  AppendTextElement(root, "SaveVersion", std::to_string(SaveVersion()));
  AppendTextElement(root, "HeaderVersion", std::to_string(_headerVersion));
  AppendTextElement(root, "GoogleID", GoogleID);
  AppendTextElement(root, "SaveTag", std::to_string(SaveTag));
  AppendTextElement(root, "FirstTime", FirstTime ? "True" : "False");
  // Both fields now hold what Load would read back from the elements just written, so IsEqual
  // against a reloaded copy does not fail on the versions.
  _headerVersionFromFile = 1;
  _version = SaveVersion();
  if (CurrentLanguage) CurrentLanguage->Save(doc, root, "Language");
}

// FirstTime and the language take no part in the comparison. With excludeSaveTag, records with
// tags 7 and 8 can also be equal.
bool SyncDataBase::IsEqual(const SyncDataBase& other, bool excludeSaveTag) const {
  if (!excludeSaveTag && SaveTag != other.SaveTag) return false;
  return _version == other._version && _headerVersionFromFile == other._headerVersionFromFile &&
         GoogleID == other.GoogleID;
}

void SyncDataBase::Replace(const SyncDataBase& other) {
  _headerVersionFromFile = other._headerVersionFromFile;
  _version = other._version;
  GoogleID = other.GoogleID;
  SaveTag = other.SaveTag;
  FirstTime = other.FirstTime;
}

void SyncDataBase::SetToDefault(const std::string& googleID) {
  SaveTag = 0;
  GoogleID = googleID;
  _headerVersionFromFile = 1;
  _version = SaveVersion();
  FirstTime = true;
  if (CurrentLanguage) CurrentLanguage->SetVariable(DefaultLanguage);
}

void SyncDataBase::ResetIdentifiers() {
  // Clearing first leaves the list empty, not stale, when _identifiers is null.
  PersistenceIdentifiers.clear();
  if (_identifiers) PersistenceIdentifiers = _identifiers->Identifiers;
}

DataAssets::Identifier* SyncDataBase::GetIdentifier(std::string_view guid) const {
  for (DataAssets::Identifier* id : PersistenceIdentifiers)
    if (id && id->GUID == guid) return id;
  return nullptr;
}

}  // namespace Quendrix::Persistence
