#pragma once
#include "platform/core/CallbackList.h"
#include "platform/scene/Object.h"

namespace Quendrix::Core {

// An authored callback list whose callbacks take two objects: the listener's
// authored object first, then the data of the raise.
class CallbackListWithData
    : public platform::core::CallbackList<void(platform::scene::Object, platform::scene::Object)> {};

}  // namespace Quendrix::Core
