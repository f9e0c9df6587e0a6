#pragma once
// The unqualified name of a type as the code spells it ("SliceHandler", not
// "Hacklands::SliceHandler"), for messages that name a faulty piece of content.
#include <string>
#include <typeinfo>

namespace platform::core {

std::string TypeName(const std::type_info& type);

}  // namespace platform::core
