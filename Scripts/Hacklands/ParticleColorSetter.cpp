/*
 * Refresh reads the shared blood colour flag and the blood-shown setting, then passes the
 * resulting colour and material to the linked particle systems and wound caps.
 */
#include "Scripts/Hacklands/ParticleColorSetter.h"

#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Hacklands {

void ParticleColorSetter::Refresh() {
  const bool green = Quendrix::DismemberDoll::BodyPart::Green;
  const platform::core::Rgba& color = green ? _green : _red;
  for (platform::render::ParticleSystem* system : _particles)
    if (system) system->SetStartColor(color);
  // Hidden blood takes precedence over the colour choice.
  platform::render::Material* wound = !Quendrix::DataAssets::OnOrAbsent(_bloodShown) ? _woundBloodless
                                      : green                                        ? _woundGreen
                                                                                     : _woundRed;
  // Without a material for the chosen look, the caps keep the one they have.
  if (!wound) return;
  for (platform::render::Renderer* cap : _woundCaps)
    if (cap) cap->SetSharedMaterial(wound);
}

}  // namespace Hacklands
