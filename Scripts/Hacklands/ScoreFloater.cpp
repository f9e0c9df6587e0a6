/*
 * Writes points and multiplier to two text meshes through one buffer, so the points must be set
 * before the multiplier overwrites them.
 */
#include "Scripts/Hacklands/ScoreFloater.h"

#include "platform/core/Format.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Links.h"

namespace Hacklands {

void ScoreFloater::SetScore(int score, int multiplier) {
  platform::core::FormatTo(_buffer, "{0}", score);
  _score->SetText(_buffer);
  // Sets an empty text, since a reused floater may still carry an earlier multiplier.
  if (multiplier <= 1)
    _buffer.clear();
  else
    platform::core::FormatTo(_buffer, "x{0}", multiplier);
  _multiplier->SetText(_buffer);
}

void ScoreFloater::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_score", _score);
  links.Required("_multiplier", _multiplier);
}

}  // namespace Hacklands
