#pragma once
#include "Quendrix/Scripts/Variables/References/Reference.h"
#include "Quendrix/Scripts/Variables/Variables/StringVariable.h"

namespace Quendrix::Variables {

// A constant or a shared StringVariable, read-only.
struct StringReference : Reference<std::string, StringVariable> {
  using Reference::Reference;
};

}  // namespace Quendrix::Variables
