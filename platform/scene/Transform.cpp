/*
 * Stores a local pose and scale for each node and derives the world pose on demand. Setters write
 * the local values and call MarkDirty, which flags the subtree; the next world read runs
 * UpdateWorld, which refreshes the parents first, and LocalToWorld rebuilds its matrix only when
 * asked. unscaled_ says that the node and its ancestors all have scale one, in which case points
 * need only a rotation and an offset, no matrix.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace platform::scene {

using core::Mat4;
using core::Quat;
using core::Vec3;

// Unlinks in both directions, so neither the parent nor the children keep a pointer to the freed
// transform.
Transform::~Transform() {
  if (parent_) std::erase(parent_->children_, this);
  for (Transform* c : children_) c->parent_ = nullptr;
}

void Transform::MarkDirty() {
  if (dirty_) return;  // descendants of a dirty transform are dirty already
  dirty_ = true;
  // Counts changes from clean to dirty, not calls: two sets with no refresh between them raise it
  // once.
  ++version_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    // The parent is cleaned first, which keeps the rule MarkDirty relies on: a clean node never
    // has a dirty parent.
    parent_->UpdateWorld();
    if (parent_->unscaled_ && localPosition_ == Vec3(0) && localRotation_ == core::IdentityQuat()) {
      // At the parent's origin and unturned (a collider or a mesh on its own child, say): the parent's pose.
      worldRotation_ = parent_->worldRotation_;
      worldPosition_ = parent_->worldPosition_;
    } else {
      worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
      worldPosition_ = parent_->unscaled_ ? parent_->worldPosition_ + parent_->worldRotation_ * localPosition_
                                          : Vec3(parent_->LocalToWorld() * core::Vec4(localPosition_, 1));
    }
    // A product by component that ignores rotation: under a parent scaled (2,1,1), a child of
    // scale one reads (2,1,1) even when turned.
    lossyScale_ = parent_->lossyScale_ * localScale_;
    unscaled_ = parent_->unscaled_ && localScale_ == Vec3(1);
  } else {
    worldRotation_ = localRotation_;
    worldPosition_ = localPosition_;
    lossyScale_ = localScale_;
    unscaled_ = localScale_ == Vec3(1);
  }
  matrixStale_ = true;
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ++localVersion_;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  // Unit length is what lets other methods use the conjugate as the inverse.
  localRotation_ = glm::normalize(q);
  ++localVersion_;
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  ++localVersion_;
  MarkDirty();
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  ++localVersion_;
  MarkDirty();
}

Vec3 Transform::Position() const {
  UpdateWorld();
  return worldPosition_;
}

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

// World rotation is the parent's times the local one, so the parent's inverse goes on the left.
void Transform::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q); }

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (!parent_) {
    SetLocalPose(p, q);
    return;
  }
  parent_->UpdateWorld();
  if (!parent_->unscaled_) {
    SetLocalPose(parent_->InverseTransformPoint(p), glm::conjugate(parent_->worldRotation_) * q);
    return;
  }
  // Under a parent without scale the world pose is the one just given: keep
  // it instead of deriving it back from the local one on the next read.
  const Quat rotation = glm::normalize(q);
  const Quat back = glm::conjugate(parent_->worldRotation_);
  // With an unturned parent at (1,0,0), a world position of (4,0,0) gives the local position
  // (3,0,0).
  localPosition_ = back * (p - parent_->worldPosition_);
  localRotation_ = back * rotation;  // of unit length already, as both factors are
  ++localVersion_;
  // Comes before the cache is filled: the children must stay dirty, while this node alone is
  // declared clean below. That is allowed because the parent was refreshed above.
  MarkDirty();
  worldPosition_ = p;
  worldRotation_ = rotation;
  // The parent's lossy scale is one here, so the local scale is also the world scale.
  lossyScale_ = localScale_;
  unscaled_ = localScale_ == Vec3(1);
  matrixStale_ = true;
  dirty_ = false;
}

Vec3 Transform::LossyScale() const {
  UpdateWorld();
  return lossyScale_;
}

const Mat4& Transform::LocalToWorld() const {
  UpdateWorld();
  if (matrixStale_) {
    // Under a parent without scale, the product of the two matrices is the world pose with this scale.
    localToWorld_ = parent_ && !parent_->unscaled_
                        ? parent_->LocalToWorld() * core::Trs(localPosition_, localRotation_, localScale_)
                        : core::Trs(worldPosition_, worldRotation_, localScale_);
    matrixStale_ = false;
  }
  return localToWorld_;
}

// Inverted anew on each call; a zero scale on this node or an ancestor leaves a matrix with no
// inverse.
Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(const Vec3& p) const {
  UpdateWorld();
  if (unscaled_) return worldPosition_ + worldRotation_ * p;
  return Vec3(LocalToWorld() * core::Vec4(p, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  UpdateWorld();
  if (unscaled_) return glm::conjugate(worldRotation_) * (p - worldPosition_);
  return Vec3(WorldToLocal() * core::Vec4(p, 1));
}

// Applies rotation only, so the length of the direction is kept whatever the scale.
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  const Quat r = core::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    // Multiplying on the right turns about the node's own axes; the world case multiplies on the
    // left.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = core::FromEuler(eulerDegrees);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = core::AngleAxis(degrees, axis);
  // The offset from the point is turned along with the orientation: half a turn about y around
  // (1,0,0) takes (3,0,0) to (-1,0,0).
  SetPositionAndRotation(point + r * (Position() - point), r * Rotation());
}

void Transform::Translate(const Vec3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A descendant is refused as parent because the cycle would make walks up the hierarchy endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // The world values must be read before relinking, as afterwards they would be derived from the
  // new parent.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++localVersion_;
  object_->OnParentChanged();
  dirty_ = false;  // force MarkDirty to propagate
  MarkDirty();
  if (worldPositionStays) {
    if (parent_) {
      const Vec3 ps = parent_->LossyScale();
      // World scale 2 under a parent of 4 gives 0.5; on an axis where the parent has zero, the
      // world scale is taken as it is to avoid dividing by zero.
      localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                         ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    } else {
      localScale_ = worldScale;
    }
    // Runs after the scale is set, because it may copy localScale_ into the cached world scale.
    SetPositionAndRotation(worldPos, worldRot);
  }
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return int(it - parent_->children_.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Follows one child name per path segment, so "arm/hand" takes the first child "arm" and then
// looks for "hand" under it. It does not go back to try a second "arm". A missing name gives null,
// and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->Object().Name() == name) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace platform::scene
