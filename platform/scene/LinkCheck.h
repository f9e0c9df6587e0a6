#pragma once
// The check of declared links (see Links.h): one line for every required
// link left unset on a component of an object or its descendants, inactive
// ones included, e.g. "GameRoot/Hud/Score: SliceHandler._scoreEvent is not linked".
#include <string>
#include <vector>

namespace platform::scene {

class Scene;
class SceneObject;

// The object's path from its root, names joined by '/'.
std::string ObjectPath(const SceneObject& object);
void CollectMissingLinks(const SceneObject& root, std::vector<std::string>& out);
std::vector<std::string> MissingLinks(const Scene& scene);

}  // namespace platform::scene
