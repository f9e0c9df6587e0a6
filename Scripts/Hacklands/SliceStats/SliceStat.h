#pragma once
// One slice counter (a body part, whole zombies, head shots, perfect slices,
// brains): the count of the current game, the best single game and the
// all-time total, and the element it is stored under in the statistics file.
// The file can be saved more than once per game without counting a slice
// twice: _savedFromCurrent remembers how much of this game is already in _saved.
#include <string>

#include "platform/scene/DataAsset.h"
#include "platform/storage/Xml.h"

namespace Quendrix::DataAssets {
class TextItem;
}

namespace Hacklands {

class SliceStat : public platform::scene::DataAsset {
 public:
  static constexpr const char* _xmlAllTimeTotal = "AllTimeTotal";
  static constexpr const char* _xmlHighest = "Highest";
  static constexpr const char* _xmlMostRecent = "MostRecent";

  Quendrix::DataAssets::TextItem* DisplayName = nullptr;
  std::string XmlName;

  int CurrentAmount() const { return _currentAmount; }
  int Highest() const { return _highest; }
  int AllTimeAmount() const { return _allTimeAmount; }

  // One more slice of this kind in the current game.
  void Increase();
  // Start of a game. A game that was left unsaved counts in the total, as it
  // already counts in the best game.
  void ResetCurrent();
  // Forgets the all-time total and the best game; the other amounts follow at the next Increase.
  void Clear();

  // Reads the amounts from the child of `node` named XmlName; all zero when there is none.
  void Load(const platform::storage::XmlNode& node);
  // Folds the current game into the total and appends this counter's element to `root`.
  // A counter whose XmlName is not a valid element name is left out (with a log line)
  // so that it cannot spoil the file for the others.
  void Save(platform::storage::XmlDocument& doc, platform::storage::XmlNode root);

 private:
  // _saved with the part of the current game not yet in it.
  int SavedWithCurrent() const;

  int _saved = 0;
  int _savedFromCurrent = 0;
  int _currentAmount = 0;
  int _highest = 0;
  int _allTimeAmount = 0;
};

}  // namespace Hacklands
