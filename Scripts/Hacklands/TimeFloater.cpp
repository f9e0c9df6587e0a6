#include "Scripts/Hacklands/TimeFloater.h"

#include "platform/core/Format.h"
#include "platform/render/TextMesh.h"

namespace Hacklands {

void TimeFloater::SetTime(int seconds) {
  if (!_time) return;
  platform::core::FormatTo(_buffer, "+{0}s", seconds);
  _time->SetText(_buffer);
}

}  // namespace Hacklands
