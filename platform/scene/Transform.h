#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// World values are derived lazily and cached; a change marks the transform
// and its descendants dirty and bumps their version, which lets physics and
// renderers notice that a pose changed without comparing it. Along a chain
// without scale, world poses are rotations and translations, worked out from
// positions and quaternions; the 4x4 matrix is built only when asked for.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform::scene {

class SceneObject;

enum class Space { Self, World };

class alignas(64) Transform {
 public:
  using Vec3 = core::Vec3;
  using Quat = core::Quat;
  using Mat4 = core::Mat4;

  explicit Transform(SceneObject& object) : object_(&object) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  SceneObject& Object() const { return *object_; }

  // Local values, relative to the parent.
  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 LocalEulerAngles() const { return core::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(core::FromEuler(degrees)); }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  void SetLocalPose(const Vec3& position, const Quat& rotation);

  // World values.
  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const { return core::ToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(core::FromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  // The scale accumulated along the parent chain, component by component.
  Vec3 LossyScale() const;

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const;
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }

  // Rotates by `degrees` about `axis`, given in local or world space.
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  // Rotates about the world-space axis through `point`.
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void Translate(const Vec3& delta, Space space = Space::Self);

  // Hierarchy. SetParent keeps the world pose when `worldPositionStays`.
  Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();
  // A direct child by name, or a path "a/b/c" through children.
  Transform* Find(std::string_view path) const;

  // Bumped when this transform goes from clean to dirty, that is, on the
  // first change after its world pose was last read. A reader that follows
  // changes must read the pose (Position, Rotation, LocalToWorld...) when it
  // records the version, or it may miss the next change.
  uint32_t Version() const { return version_; }
  // Bumped on every change of this transform's own local values or parent,
  // whatever happens above it: a reader can tell that a pose relative to an
  // ancestor still holds by summing these along the way up.
  uint32_t LocalVersion() const { return localVersion_; }

 private:
  void MarkDirty();
  void UpdateWorld() const;

  // Laid out by use, a transform starting a cache line: marking dirty and
  // reading versions touch the first 64 bytes, moving by world pose the
  // first 128, and only drawing reads the matrix.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 1;
  uint32_t localVersion_ = 1;
  mutable bool dirty_ = true;
  mutable bool matrixStale_ = true;  // localToWorld_ lags the world pose
  mutable bool unscaled_ = true;     // no scale here or above: the world pose is a rotation and a translation
  mutable Quat worldRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 worldPosition_{0, 0, 0};
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  mutable Vec3 lossyScale_{1, 1, 1};
  SceneObject* object_;
  mutable Mat4 localToWorld_{1.0f};
};

}  // namespace platform::scene
