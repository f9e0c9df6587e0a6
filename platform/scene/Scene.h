#pragma once
// A loaded scene: it owns its objects and runs their components' frame
// callbacks. Objects are created while the scene is "building" (a scene
// builder or a template) have their components created together when the
// build ends, so that every reference the builder wires is in place first.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/SceneObject.h"

namespace platform::scene {

class Engine;
class ObjectTemplate;

class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Destroys every object at once (OnDisable, OnDestroy).
  ~Scene();

  Engine& GetEngine() const { return *engine_; }
  int BuildIndex() const { return buildIndex_; }
  const std::string& Name() const { return name_; }

  // Creates an empty object, optionally under `parent` (local pose identity).
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds `tmpl` here at a world position and rotation, optionally under `parent`.
  SceneObject& Instantiate(const ObjectTemplate& tmpl, const core::Vec3& position = core::Vec3(0),
                           const core::Quat& rotation = core::IdentityQuat(), Transform* parent = nullptr);

  // Short-lived instances (effects, floating texts) without a heap
  // allocation once warm: Reuse hands out a parked instance of `tmpl`, posed
  // and activated again (its components see OnEnable, not OnCreate or
  // OnFirstFrame, so they restart there), or builds a new one when none is
  // parked. Park deactivates an instance made by Reuse and keeps it for the
  // next Reuse of its template; any other object is destroyed instead.
  SceneObject& Reuse(const ObjectTemplate& tmpl, const core::Vec3& position = core::Vec3(0),
                     const core::Quat& rotation = core::IdentityQuat(), Transform* parent = nullptr);
  void Park(SceneObject& object);
  size_t ParkedCount(const ObjectTemplate& tmpl) const;
  // Builds and parks instances until `count` of `tmpl` wait (under `parent`),
  // so that the first busy moments of play find them ready. `prepare`, when
  // given, runs on each new instance before it is parked: a use that grows
  // its storage to its working size, so its first real use allocates nothing.
  void Prewarm(const ObjectTemplate& tmpl, size_t count, Transform* parent = nullptr,
               void (*prepare)(SceneObject&) = nullptr);

  // Deferred destruction: the object (with its descendants) or the component
  // goes at the end of the frame; until then it is marked destroyed.
  void Destroy(SceneObject& object);
  void Destroy(SceneComponent& component);

  // Build scopes nest; components created inside one are created when the outermost ends.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  size_t ObjectCount() const;
  size_t ComponentCount() const;
  // Objects without a parent.
  void GetRootObjects(std::vector<SceneObject*>& out) const;
  template <typename F>
  void ForEachRootObject(F&& f) const {
    for (const auto& o : objects_)
      if (!o->GetTransform().Parent()) f(*o);
  }
  SceneObject* FindObject(std::string_view name) const;

  // Frame phases, called by the engine in this order.
  void RunFirstFrames();
  void RunUpdates();
  void RunAfterUpdates();
  void FlushDestroyed();

  // Moves an object and its descendants into `target` (objects kept across
  // loads, objects parented into another scene's hierarchy).
  void MoveSubtreeTo(SceneObject& object, Scene& target);

 private:
  friend class SceneObject;
  friend class SceneComponent;

  void Register(SceneComponent& c);       // a component was attached
  void Activate(SceneComponent& c);       // its object became active in the hierarchy
  void Deactivate(SceneComponent& c);     // its object became inactive
  void EnableChanged(SceneComponent& c);  // SetEnabled flipped the flag
  void Create(SceneComponent& c);
  void QueueFirstFrame(SceneComponent& c);
  void Unlink(SceneComponent& c);
  void TearDown(SceneObject& object);                               // OnDisable and OnDestroy down the hierarchy
  void Release(SceneObject& object);                                // moves the subtree into the graveyard
  std::unique_ptr<SceneObject> TakeOwnership(SceneObject& object);  // removes it from objects_
  void Link(SceneComponent& c);
  std::vector<SceneObject*>* ParkedList(const ObjectTemplate& tmpl);
  void Unpark(SceneObject& object);  // takes it off its reuse list

  Engine* engine_;
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneComponent*> components_;  // update list; holes are compacted after each frame
  std::vector<SceneComponent*> pendingCreate_;
  std::vector<SceneComponent*> pendingFirstFrame_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<SceneComponent*> componentDestroyQueue_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<SceneComponent>> componentGraveyard_;
  struct Parked {
    const ObjectTemplate* tmpl;
    std::vector<SceneObject*> objects;
  };
  std::vector<Parked> parked_;
  int buildDepth_ = 0;
  bool componentHoles_ = false;
  bool draining_ = false;
};

}  // namespace platform::scene
