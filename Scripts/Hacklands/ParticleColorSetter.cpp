#include "Scripts/Hacklands/ParticleColorSetter.h"

#include "Scripts/DismemberDoll/BodyPart.h"
#include "platform/render/ParticleSystem.h"

namespace Hacklands {

void ParticleColorSetter::Refresh() {
  const platform::core::Rgba& color = Quendrix::DismemberDoll::BodyPart::Green ? _green : _red;
  for (platform::render::ParticleSystem* system : _particles)
    if (system) system->SetStartColor(color);
}

}  // namespace Hacklands
