#pragma once
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DismemberDoll {

class Doll;

// Authoring aid: pops one part of the doll on demand ("POP!").
class DollBuilder : public platform::scene::SceneComponent {
 public:
  void Pop();

  Doll* _doll = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  int PartToPop = 0;
};

}  // namespace Quendrix::DismemberDoll
