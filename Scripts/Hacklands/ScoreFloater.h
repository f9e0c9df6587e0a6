#pragma once
#include <string>

#include "Scripts/Hacklands/FloatTo.h"

namespace platform::render {
class TextMesh;
}

namespace Hacklands {

// The points of one cut floating from the cut to the score: the points and,
// above a multiplier of 1, the multiplier as "x3".
class ScoreFloater : public FloatTo {
 public:
  platform::render::TextMesh* _score = nullptr;
  platform::render::TextMesh* _multiplier = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void SetScore(int score, int multiplier);

 private:
  std::string _buffer;
};

}  // namespace Hacklands
