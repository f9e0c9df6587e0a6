#pragma once
// A process-unique identity per C++ type, without RTTI names.
namespace platform::core {

using TypeId = const void*;

template <typename T>
TypeId TypeIdOf() {
  static const char tag = 0;
  return &tag;
}

}  // namespace platform::core
