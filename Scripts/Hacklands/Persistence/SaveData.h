#pragma once
// The game's saved record, save.bin: the framework's header, language and
// sound settings plus one high score per game mode. The blood colour and
// the comfort settings (blood shown, flashes and shaking) are restored with the
// record but live in the preference store, not in the file.
#include <string>
#include <vector>

#include "Quendrix/Scripts/Persistence/SyncDataBase.h"

namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

class SaveData : public Quendrix::Persistence::SyncDataBase {
 public:
  // The elements that records already written keep the classic and clown
  // high scores in: whatever modes the game has, these must stay mapped.
  static constexpr const char* _classicHighScoreKey = "HiScore";
  static constexpr const char* _clownHighScoreKey = "ClownHiScore";

  // One element per game mode, written in this order (authored from the mode
  // table): the element's name and the shared high score it holds, whose
  // initial value is shown before any record exists.
  struct HighScoreElement {
    std::string Element;
    Quendrix::Variables::IntVariable* Score = nullptr;
  };
  std::vector<HighScoreElement> _highScores;
  // Authored: on = red blood, off = green blood.
  Quendrix::DataAssets::PrefsToggle* BloodSettings = nullptr;
  // Authored, each may be absent: off = no blood bursts, splats or stump
  // blood (cut parts still come off); off = no slice flash, blink, shaking
  // or muzzle flash.
  Quendrix::DataAssets::PrefsToggle* BloodShown = nullptr;
  Quendrix::DataAssets::PrefsToggle* Flashes = nullptr;

  std::string FileName() const override { return "save.bin"; }
  int SaveVersion() const override { return 1; }
  // Writes the scrambled container.
  bool SaveToFileCallback(const platform::storage::FileTarget& file) override;
  void Load(XmlDocument& doc, XmlNode root) override;
  void Save(XmlDocument& doc, XmlNode root) override;
  // A fresh record; the settings still come from the preference store.
  void SetToDefault(const std::string& googleID) override;

 private:
  void RestoreSettings();
};

}  // namespace Hacklands
