#pragma once
// A small tagged value for "any object" data: event data and callback
// arguments. It holds none, an int, a float, a bool, a Vec3, a component, a
// data asset or a pointer to any other plain object. Copying never allocates.
#include <type_traits>

#include "platform/core/Math.h"
#include "platform/core/TypeId.h"

namespace platform::scene {

class SceneComponent;
class DataAsset;

class Object {
 public:
  enum class Kind { None, Int, Float, Bool, Vec3, Component, Asset, Pointer };

  Object() = default;
  Object(int v) : kind_(Kind::Int) { i_ = v; }
  Object(float v) : kind_(Kind::Float) { f_ = v; }
  Object(bool v) : kind_(Kind::Bool) { b_ = v; }
  Object(const core::Vec3& v) : kind_(Kind::Vec3) { v_ = v; }
  Object(std::nullptr_t) {}

  // Wraps a pointer: components and assets keep their base type so that As<>
  // can cast down; anything else is tagged with its exact type.
  template <typename T>
  static Object From(T* p) {
    Object o;
    if (!p) return o;
    if constexpr (std::is_base_of_v<SceneComponent, T>) {
      o.kind_ = Kind::Component;
      o.p_ = static_cast<const void*>(static_cast<const SceneComponent*>(p));
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
      o.kind_ = Kind::Asset;
      o.p_ = static_cast<const void*>(static_cast<const DataAsset*>(p));
    } else {
      o.kind_ = Kind::Pointer;
      o.p_ = static_cast<const void*>(p);
      o.type_ = core::TypeIdOf<std::remove_cv_t<T>>();
    }
    return o;
  }

  Kind GetKind() const { return kind_; }
  bool IsNone() const { return kind_ == Kind::None; }
  int AsInt() const { return kind_ == Kind::Int ? i_ : 0; }
  float AsFloat() const { return kind_ == Kind::Float ? f_ : (kind_ == Kind::Int ? float(i_) : 0.0f); }
  bool AsBool() const { return kind_ == Kind::Bool && b_; }
  core::Vec3 AsVec3() const { return kind_ == Kind::Vec3 ? v_ : core::Vec3(0); }

  // The held pointer as T*, or nullptr when the value holds something else.
  template <typename T>
  T* As() const {
    if constexpr (std::is_base_of_v<SceneComponent, T>) {
      if (kind_ != Kind::Component) return nullptr;
      return dynamic_cast<T*>(const_cast<SceneComponent*>(static_cast<const SceneComponent*>(p_)));
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
      if (kind_ != Kind::Asset) return nullptr;
      return dynamic_cast<T*>(const_cast<DataAsset*>(static_cast<const DataAsset*>(p_)));
    } else {
      if (kind_ != Kind::Pointer || type_ != core::TypeIdOf<std::remove_cv_t<T>>()) return nullptr;
      return const_cast<T*>(static_cast<const T*>(p_));
    }
  }

  // Same kind and same value (pointers by address).
  bool operator==(const Object& o) const;

 private:
  Kind kind_ = Kind::None;
  union {
    int i_;
    float f_;
    bool b_;
    core::Vec3 v_;
    const void* p_ = nullptr;
  };
  core::TypeId type_ = nullptr;
};

}  // namespace platform::scene
