#include "Scripts/Hacklands/ScoreFloater.h"

#include "platform/core/Format.h"
#include "platform/render/TextMesh.h"

namespace Hacklands {

void ScoreFloater::SetScore(int score, int multiplier) {
  if (_score) {
    platform::core::FormatTo(_buffer, "{0}", score);
    _score->SetText(_buffer);
  }
  if (_multiplier) {
    if (multiplier <= 1)
      _buffer.clear();
    else
      platform::core::FormatTo(_buffer, "x{0}", multiplier);
    _multiplier->SetText(_buffer);
  }
}

}  // namespace Hacklands
