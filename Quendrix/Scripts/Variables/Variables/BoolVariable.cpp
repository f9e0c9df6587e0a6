/*
 * Copies a UI toggle's state into the shared flag through SetValue, which notifies subscribers
 * even when the value is unchanged.
 */
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"

#include "platform/ui/Toggle.h"

namespace Quendrix::Variables {

void BoolVariable::Set(const platform::ui::Toggle& toggle) { SetValue(toggle.IsOn()); }

}  // namespace Quendrix::Variables
