/*
 * Walks object trees and turns unset required links into readable lines. Each component reports
 * its links to a visitor through DeclareLinks, and the visitor appends to one list shared by the
 * whole walk.
 */
#include "platform/scene/LinkCheck.h"

#include <typeinfo>

#include "platform/core/TypeName.h"
#include "platform/scene/Links.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform::scene {

namespace {

// Writes a line for each unset required link of one component.
class MissingLinkLines final : public Links {
 public:
  // Keeps references only, so it must not outlive the object, component or list it is given.
  MissingLinkLines(const SceneObject& object, const SceneComponent& component, std::vector<std::string>& out)
      : object_(object), component_(component), out_(out) {}

 protected:
  void Visit(std::string_view field, bool linked, bool required) override {
    if (linked || !required) return;
    // typeid on the reference yields the component's actual class, not SceneComponent.
    out_.push_back(ObjectPath(object_) + ": " + core::TypeName(typeid(component_)) + "." + std::string(field) +
                   " is not linked");
  }

 private:
  const SceneObject& object_;
  const SceneComponent& component_;
  std::vector<std::string>& out_;
};

}  // namespace

// Climbs from the object and puts each ancestor in front: "Score", "Hud/Score",
// "GameRoot/Hud/Score".
std::string ObjectPath(const SceneObject& object) {
  std::string path = object.Name();
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) path = t->Object().Name() + "/" + path;
  return path;
}

void CollectMissingLinks(const SceneObject& root, std::vector<std::string>& out) {
  // Destroying an object marks its descendants too, so the whole subtree can be skipped.
  if (root.IsDestroyed()) return;
  for (const auto& component : root.Components()) {
    if (component->IsDestroyed()) continue;
    MissingLinkLines lines(root, *component, out);
    component->DeclareLinks(lines);
  }
  for (const Transform* child : root.GetTransform().Children()) CollectMissingLinks(child->Object(), out);
}

std::vector<std::string> MissingLinks(const Scene& scene) {
  std::vector<std::string> out;
  scene.ForEachRootObject([&out](const SceneObject& root) { CollectMissingLinks(root, out); });
  return out;
}

}  // namespace platform::scene
