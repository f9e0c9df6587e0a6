#pragma once
#include "Quendrix/Scripts/Variables/Variables/Variable.h"

namespace platform::ui {
class Toggle;
}

namespace Quendrix::Variables {

// A shared flag.
class BoolVariable : public Variable<bool> {
 public:
  using Variable::Variable;

  // Writes the toggle's current on state, with the usual notification (UI
  // wiring calls it from the toggle's change callback).
  void Set(const platform::ui::Toggle& toggle);
};

}  // namespace Quendrix::Variables
