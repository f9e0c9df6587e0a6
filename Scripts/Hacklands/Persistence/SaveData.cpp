/*
 * Moves the high scores between their shared variables and the XML record, around the base class's
 * own data. Saving builds the whole document before writing it; loading and resetting both finish
 * by restoring the preference settings.
 */
#include "Scripts/Hacklands/Persistence/SaveData.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/Persistence/ScrambledFile.h"
#include "Quendrix/Scripts/Persistence/XmlHelper.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"

namespace Hacklands {

using platform::storage::AppendTextElement;
using Quendrix::Persistence::XmlHelper;

bool SaveData::SaveToFileCallback(const platform::storage::FileTarget& file) {
  XmlDocument doc;
  XmlNode root = doc.append_child("root");
  Save(doc, root);
  // The caller gets the outcome of the write itself.
  return Quendrix::Persistence::ScrambledFile::Write(file, doc);
}

void SaveData::Load(XmlDocument& doc, XmlNode root) {
  SyncDataBase::Load(doc, root);
  for (const HighScoreElement& high : _highScores)
    if (high.Score) high.Score->SetValue(XmlHelper::IntFromNode(root, high.Element.c_str(), 0));
  RestoreSettings();
}

void SaveData::SetToDefault(const std::string& googleID) {
  // The high-score variables are not touched in this class's part of the reset.
  SyncDataBase::SetToDefault(googleID);
  RestoreSettings();
}

void SaveData::RestoreSettings() {
  for (Quendrix::DataAssets::PrefsToggle* setting : {BloodSettings, BloodShown, Flashes})
    if (setting) setting->Restore();
}

void SaveData::Save(XmlDocument& doc, XmlNode root) {
  SyncDataBase::Save(doc, root);
  // An entry without a variable is still written, as 0, so each listed mode has its element in the
  // file.
  for (const HighScoreElement& high : _highScores)
    AppendTextElement(root, high.Element.c_str(), std::to_string(high.Score ? high.Score->Value() : 0));
}

}  // namespace Hacklands
