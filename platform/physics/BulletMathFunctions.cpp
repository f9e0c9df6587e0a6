// The C library's single-precision trigonometry as Bullet calls it, answered
// by the portable functions, so that bodies turn by the same bits in every
// build. These definitions take the place of the C library's for the whole
// program: a statically linked Bullet resolves to them first, and a shared
// one through the executable's exported symbols. platform/CMakeLists.txt
// names them as undefined at link time so that the linker always takes this
// file from the library. The C library's headers are left out on purpose:
// their declarations carry attributes these definitions do not.
#include "platform/core/PortableMath.h"

extern "C" {

float sinf(float x) { return platform::core::Sin(x); }
float cosf(float x) { return platform::core::Cos(x); }
void sincosf(float x, float* s, float* c) {
  *s = platform::core::Sin(x);
  *c = platform::core::Cos(x);
}
float asinf(float x) { return platform::core::Asin(x); }
float acosf(float x) { return platform::core::Acos(x); }
float atan2f(float y, float x) { return platform::core::Atan2(y, x); }

}  // extern "C"
