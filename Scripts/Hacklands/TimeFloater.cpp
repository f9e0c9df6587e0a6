/*
 * Builds the label text in a reused string and hands it to the text mesh; 5 seconds become "+5s".
 */
#include "Scripts/Hacklands/TimeFloater.h"

#include "platform/core/Format.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Links.h"

namespace Hacklands {

void TimeFloater::SetTime(int seconds) {
  platform::core::FormatTo(_buffer, "+{0}s", seconds);
  _time->SetText(_buffer);
}

void TimeFloater::DeclareLinks(platform::scene::Links& links) const { links.Required("_time", _time); }

}  // namespace Hacklands
