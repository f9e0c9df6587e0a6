#include "Scripts/Hacklands/SliceStats/SliceStat.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "Quendrix/Scripts/Persistence/XmlHelper.h"
#include "platform/core/Log.h"

namespace Hacklands {

namespace {

using platform::storage::AppendTextElement;
using Quendrix::Persistence::XmlHelper;

// Letters, digits, '_', '-' and '.', not starting with a digit, '-' or '.'.
// (Names beyond ASCII are valid XML too but no counter needs one.)
bool IsElementName(const std::string& name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!letter && (i == 0 || !other)) return false;
  }
  return true;
}

// Counts stop at the largest int instead of wrapping to negative.
int Saturated(int64_t amount) { return int(std::clamp<int64_t>(amount, INT_MIN, INT_MAX)); }

}  // namespace

int SliceStat::SavedWithCurrent() const { return Saturated(int64_t(_saved) + _currentAmount - _savedFromCurrent); }

void SliceStat::Increase() {
  _currentAmount = Saturated(int64_t(_currentAmount) + 1);
  _allTimeAmount = SavedWithCurrent();
  if (_currentAmount > _highest) _highest = _currentAmount;
}

void SliceStat::ResetCurrent() {
  // A game left before game over was never saved, but its count already
  // raised the best game; it goes into the total too, so that the best game
  // never exceeds the total the next save writes.
  _saved = SavedWithCurrent();
  _savedFromCurrent = 0;
  _currentAmount = 0;
}

void SliceStat::Clear() {
  _saved = 0;
  _highest = 0;
}

void SliceStat::Load(const platform::storage::XmlNode& node) {
  const platform::storage::XmlNode element =
      node && IsElementName(XmlName) ? node.child(XmlName.c_str()) : platform::storage::XmlNode();
  if (!element) {
    _saved = _highest = _savedFromCurrent = _currentAmount = _allTimeAmount = 0;
    return;
  }
  _saved = XmlHelper::IntFromNode(element, _xmlAllTimeTotal, 0);
  _highest = XmlHelper::IntFromNode(element, _xmlHighest, 0);
  const int mostRecent = XmlHelper::IntFromNode(element, _xmlMostRecent, 0);
  _savedFromCurrent = mostRecent;
  _currentAmount = mostRecent;
  _allTimeAmount = _saved;
}

void SliceStat::Save(platform::storage::XmlDocument&, platform::storage::XmlNode root) {
  _saved = SavedWithCurrent();
  _savedFromCurrent = _currentAmount;
  if (!IsElementName(XmlName)) {
    platform::core::Log::Warn("SliceStat " + Name() + ": XmlName \"" + XmlName +
                              "\" is not a valid element name; the counter is not saved");
    return;
  }
  platform::storage::XmlNode element = root.append_child(XmlName.c_str());
  AppendTextElement(element, _xmlAllTimeTotal, std::to_string(_saved));
  AppendTextElement(element, _xmlHighest, std::to_string(_highest));
  AppendTextElement(element, _xmlMostRecent, std::to_string(_currentAmount));
}

}  // namespace Hacklands
