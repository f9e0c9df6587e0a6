#pragma once
// The zombie object template: a ragdoll on the humanoid rig with one
// skinned mesh, rigid body, collider, slice trigger and off-screen trigger
// per body part (head, torso, two arms, two legs), ragdoll joints with
// limits, gore pieces, blood, and the cutting data built by the template's
// authoring steps. Instantiate it with Scene::Instantiate; the Doll
// component sits on the returned root.
#include <string>

#include "content/ZombieRig.h"

namespace platform::render {
class Material;
}
namespace platform::scene {
class AssetRegistry;
class ObjectTemplate;
}  // namespace platform::scene
namespace Quendrix::DataAssets {
class GameEvent;
}

namespace content {

struct ZombieSettings {
  std::string name = "Zombie";
  ZombieLayers layers;
  // The look every renderer starts with; none: the classic look.
  platform::render::Material* look = nullptr;
  // Raised when a zombie leaves the screen without a single cut (may be none).
  Quendrix::DataAssets::GameEvent* offScreen = nullptr;
};

// Registers the template under settings.name (or returns the one already there).
const platform::scene::ObjectTemplate& InstallZombie(platform::scene::AssetRegistry& assets,
                                                     const ZombieSettings& settings = {});

}  // namespace content
