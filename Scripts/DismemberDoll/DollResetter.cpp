/*
 * Snapshots a doll's transform hierarchy into parallel arrays and writes it back on request.
 * GetTransforms fills them in one walk from _root, so index i means the same transform in
 * _transforms, _parents, _pos and _rotation. ResetDoll depends on that alignment: it freezes the
 * bodies, then restores parents, then local poses, and resets the body parts last.
 */
#include "Scripts/DismemberDoll/DollResetter.h"

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/DollRigidBodies.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Quendrix::DismemberDoll {

namespace {
// Pre-order walk: t itself goes in first, then the subtree of one child after another.
void CollectDepthFirst(platform::scene::Transform* t, std::vector<platform::scene::Transform*>& out) {
  out.push_back(t);
  for (platform::scene::Transform* child : t->Children()) CollectDepthFirst(child, out);
}
}  // namespace

void DollResetter::GetTransforms() {
  _transforms.clear();
  _parents.clear();
  _pos.clear();
  _rotation.clear();
  _bodyParts.clear();
  CollectDepthFirst(_root, _transforms);
  for (Transform* t : _transforms) {
    _parents.push_back(t->Parent());
    _pos.push_back(t->LocalPosition());
    _rotation.push_back(t->LocalEulerAngles());
  }
  _root->Object().GetComponentsInChildren(_bodyParts, false);
}

void DollResetter::ResetDoll() {
  _bodies->ResetBodies();
  // Every parent is back before any local value is written, so each value
  // lands in the space it was recorded in.
  for (size_t i = 0; i < _transforms.size(); ++i)
    if (_transforms[i] != _root && _transforms[i]->Parent() != _parents[i])
      _transforms[i]->SetParent(_parents[i], false);
  // The root is skipped here as well, so the doll takes its rest pose wherever the root now
  // stands.
  for (size_t i = 0; i < _transforms.size(); ++i) {
    if (_transforms[i] == _root) continue;
    _transforms[i]->SetLocalPosition(_pos[i]);
    _transforms[i]->SetLocalEulerAngles(_rotation[i]);
  }
  for (BodyPart* part : _bodyParts) part->ResetPart();
}

void DollResetter::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_root", _root);
  links.Required("_bodies", _bodies);
}

}  // namespace Quendrix::DismemberDoll
