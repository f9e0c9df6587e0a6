#pragma once
#include <utility>

namespace Quendrix::Variables {

// An authored field that holds either a constant or a shared variable.
// Reading never notifies. Without a variable the record reads its constant.
template <typename T, typename TVariable>
struct Reference {
  bool UseConstant = true;
  T ConstValue{};
  TVariable* Variable = nullptr;

  Reference() = default;
  explicit Reference(T constant) : ConstValue(std::move(constant)) {}
  explicit Reference(TVariable* variable) : UseConstant(false), Variable(variable) {}

  const T& Value() const { return UseConstant || !Variable ? ConstValue : Variable->Value(); }
};

}  // namespace Quendrix::Variables
