/*
 * Queues the part at index PartToPop on the doll, which ignores an index out of range.
 */
#include "Scripts/DismemberDoll/DollBuilder.h"

#include "Scripts/DismemberDoll/Doll.h"
#include "platform/scene/Links.h"

namespace Quendrix::DismemberDoll {

void DollBuilder::Pop() { _doll->Pop(PartToPop); }

void DollBuilder::DeclareLinks(platform::scene::Links& links) const { links.Required("_doll", _doll); }

}  // namespace Quendrix::DismemberDoll
