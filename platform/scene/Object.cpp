/*
 * Compares the kinds first, because the kind tells which union member may be read; an int 1 and a
 * float 1.0 are therefore unequal.
 */
#include "platform/scene/Object.h"

namespace platform::scene {

bool Object::operator==(const Object& o) const {
  if (kind_ != o.kind_) return false;
  switch (kind_) {
    case Kind::None: return true;
    case Kind::Int: return i_ == o.i_;
    case Kind::Float: return f_ == o.f_;
    case Kind::Bool: return b_ == o.b_;
    case Kind::Vec3: return v_ == o.v_;
    // The type matters for plain pointers: an object and its first member can share an address.
    default: return p_ == o.p_ && type_ == o.type_;
  }
}

}  // namespace platform::scene
