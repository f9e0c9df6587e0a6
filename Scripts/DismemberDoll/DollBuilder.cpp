#include "Scripts/DismemberDoll/DollBuilder.h"

#include "Scripts/DismemberDoll/Doll.h"

namespace Quendrix::DismemberDoll {

void DollBuilder::Pop() {
  if (_doll) _doll->Pop(PartToPop);
}

}  // namespace Quendrix::DismemberDoll
