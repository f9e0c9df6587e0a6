/*
 * Assembles the saved record: it loads the texts and the modes, creates the variables and toggles
 * that hold the player's data, and hands them to a Persistence asset. The variables in SavedRecord
 * and in the store's SaveData are the same objects, so a change made through one is seen through
 * the other. Nothing is read back into them here.
 */
#include "content/SavedRecord.h"

#include <algorithm>
#include <memory>

#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "content/ModeTable.h"
#include "content/Texts.h"
#include "platform/scene/AssetRegistry.h"

namespace content {

namespace {

Quendrix::DataAssets::PrefsToggle* MakeSetting(platform::scene::AssetRegistry& assets, const char* name) {
  auto& toggle = assets.Create<Quendrix::DataAssets::PrefsToggle>(name);
  // Cuts off as many characters as "Setting." has without comparing them, so the name must begin
  // with that prefix.
  toggle.PreferenceKey = std::string(name).substr(std::string_view("Setting.").size());
  return &toggle;
}

}  // namespace

SavedRecord MakeSavedRecord(platform::scene::AssetRegistry& assets, const std::string& textsPath,
                            const std::string& modesPath) {
  const TextsLoadResult texts = LoadTexts(assets, textsPath);
  SavedRecord r;
  r.Languages = texts.Table;
  r.Modes = &LoadModeTable(assets, modesPath);
  r.Sound = MakeSetting(assets, kSoundSetting);
  r.Music = MakeSetting(assets, kMusicSetting);
  r.Blood = MakeSetting(assets, kBloodColourSetting);
  r.BloodShown = MakeSetting(assets, kBloodShownSetting);
  r.Flashes = MakeSetting(assets, kFlashesSetting);
  // One score per mode in the modes' order; the loop that fills _highScores pairs the two lists by
  // index.
  for (const ModeEntry& mode : r.Modes->Modes)
    r.HighScores.push_back(&assets.Create<Quendrix::Variables::IntVariable>(mode.HighScore));

  r.Store = &assets.Create<Hacklands::Persistence>("Persistence");
  r.Store->Data = std::make_unique<Hacklands::SaveData>();
  Hacklands::SaveData& record = *r.Store->Data;
  record.Texts = texts.List;
  // The first language listed is the default, or null when the list is empty; the current language
  // starts from the same value.
  record.DefaultLanguage = texts.List->Languages.empty() ? nullptr : texts.List->Languages.front();
  record.CurrentLanguage =
      &assets.Create<Quendrix::DataAssets::IdentifierReference>("CurrentLanguage", record.DefaultLanguage);
  record.SoundSetting = r.Sound;
  record.MusicSettings = r.Music;
  record.BloodSettings = r.Blood;
  record.BloodShown = r.BloodShown;
  record.Flashes = r.Flashes;
  for (size_t i = 0; i < r.HighScores.size(); ++i)
    record._highScores.push_back({r.Modes->Modes[i].SaveElement, r.HighScores[i]});
  // A damaged modes file must not cost the player a score: an element that
  // records hold but no mode names is still read and written back.
  for (const std::string& element : SavedHighScoreElements()) {
    // Refers to the growing list itself, so an element that turns up twice is added once. These
    // extra scores go only into the store, not into r.HighScores, which stays matched to the
    // modes.
    const auto& kept = record._highScores;
    if (std::none_of(kept.begin(), kept.end(), [&](const auto& high) { return high.Element == element; }))
      record._highScores.push_back({element, &assets.Create<Quendrix::Variables::IntVariable>(element)});
  }
  return r;
}

}  // namespace content
