#pragma once
#include <string>

#include "Scripts/Hacklands/FloatTo.h"

namespace platform::render {
class TextMesh;
}

namespace Hacklands {

// The seconds a brain added, floating from the brain to the clock as "+20s".
class TimeFloater : public FloatTo {
 public:
  platform::render::TextMesh* _time = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void SetTime(int seconds);

 private:
  std::string _buffer;
};

}  // namespace Hacklands
