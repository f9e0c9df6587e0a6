/*
 * Owns a scene's objects and takes their components through create, enable, first frame, update,
 * disable and destroy. Flags on each component (created_, live_, started_, destroyed_) record how
 * far it has come and keep callbacks paired. During a build, creation waits in pendingCreate_
 * until the outermost EndBuild. Destroy only marks and queues; FlushDestroyed later runs the
 * callbacks and frees the memory. Instances of a template can also be parked and reused instead of
 * destroyed.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"

namespace platform::scene {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(&engine), buildIndex_(buildIndex), name_(std::move(name)) {
  objects_.reserve(64);
  components_.reserve(256);
  pendingCreate_.reserve(64);
  pendingFirstFrame_.reserve(64);
  destroyQueue_.reserve(32);
  componentDestroyQueue_.reserve(32);
  graveyard_.reserve(32);
  componentGraveyard_.reserve(32);
}

// Runs the callbacks of all trees while every object still exists, then drops the raw-pointer
// lists before the objects they point into.
Scene::~Scene() {
  std::vector<SceneObject*> roots;
  GetRootObjects(roots);
  for (SceneObject* r : roots) TearDown(*r);
  components_.clear();
  pendingCreate_.clear();
  pendingFirstFrame_.clear();
  objects_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  // A parent decides the scene: the object goes to the parent's scene even when called on another
  // one.
  Scene& home = parent ? parent->Object().GetScene() : *this;
  auto object = std::make_unique<SceneObject>(home, std::move(name));
  SceneObject& ref = *object;
  // sceneIndex_ is the object's slot in objects_; TakeOwnership relies on it to remove without a
  // search.
  ref.sceneIndex_ = int32_t(home.objects_.size());
  home.objects_.push_back(std::move(object));
  engine_->NoteObjectChange();
  if (parent) ref.GetTransform().SetParent(parent, false);
  return ref;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& tmpl, const core::Vec3& position, const core::Quat& rotation,
                                Transform* parent) {
  Scene& home = parent ? parent->Object().GetScene() : *this;
  // An instance made inside a scene's build is checked with the whole scene, once the builder has wired it.
  const bool outermost = home.buildDepth_ == 0;
  // The build bracket holds back OnCreate until the root has its parent and position. Inside an
  // outer build it waits for that one to end.
  home.BeginBuild();
  SceneObject& root = tmpl.Build(home);
  if (parent) root.GetTransform().SetParent(parent, false);
  root.GetTransform().SetPositionAndRotation(position, rotation);
  home.EndBuild();
  if (outermost) engine_->Scenes().CheckLinks(home, root);
  return root;
}

// Takes the most recently parked instance, or builds one when none is waiting. A reused instance
// keeps its created_ and started_ flags, so Activate gives it OnEnable but not OnCreate or
// OnFirstFrame again.
SceneObject& Scene::Reuse(const ObjectTemplate& tmpl, const core::Vec3& position, const core::Quat& rotation,
                          Transform* parent) {
  Scene& home = parent ? parent->Object().GetScene() : *this;
  std::vector<SceneObject*>* list = home.ParkedList(tmpl);
  // An instance whose parent is being destroyed goes with it at the end of the frame.
  while (list && !list->empty() && list->back()->destroyed_) {
    list->back()->parked_ = false;
    list->pop_back();
  }
  if (!list || list->empty()) {
    SceneObject& made = Instantiate(tmpl, position, rotation, parent);
    // This mark is what makes Park keep the instance; without it Park destroys the object.
    made.reusableFrom_ = &tmpl;
    return made;
  }
  SceneObject& object = *list->back();
  list->pop_back();
  object.parked_ = false;
  Transform& t = object.GetTransform();
  if (t.Parent() != parent) t.SetParent(parent, false);
  t.SetPositionAndRotation(position, rotation);
  object.SetActive(true);
  return object;
}

void Scene::Park(SceneObject& object) {
  if (object.destroyed_ || object.parked_) return;
  if (!object.reusableFrom_) {
    Destroy(object);
    return;
  }
  object.SetActive(false);
  Scene& home = object.GetScene();
  std::vector<SceneObject*>* list = home.ParkedList(*object.reusableFrom_);
  if (!list) list = &home.parked_.emplace_back(Parked{object.reusableFrom_, {}}).objects;
  list->push_back(&object);
  object.parked_ = true;
}

// Tops the parked list up to `count` rather than adding that many: with 3 parked and a count of 5
// it builds 2. `prepare` runs before the instance is parked.
void Scene::Prewarm(const ObjectTemplate& tmpl, size_t count, Transform* parent, void (*prepare)(SceneObject&)) {
  Scene& home = parent ? parent->Object().GetScene() : *this;
  for (size_t n = home.ParkedCount(tmpl); n < count; ++n) {
    SceneObject& made = Instantiate(tmpl, core::Vec3(0), core::IdentityQuat(), parent);
    made.reusableFrom_ = &tmpl;
    if (prepare) prepare(made);
    home.Park(made);
  }
}

size_t Scene::ParkedCount(const ObjectTemplate& tmpl) const {
  for (const Parked& p : parked_)
    if (p.tmpl == &tmpl) return p.objects.size();
  return 0;
}

// Returns nullptr for a template that has had nothing parked here; once made, a list stays even
// when empty.
std::vector<SceneObject*>* Scene::ParkedList(const ObjectTemplate& tmpl) {
  for (Parked& p : parked_)
    if (p.tmpl == &tmpl) return &p.objects;
  return nullptr;
}

void Scene::Unpark(SceneObject& object) {
  if (!object.parked_) return;
  object.parked_ = false;
  if (std::vector<SceneObject*>* list = ParkedList(*object.reusableFrom_))
    list->erase(std::remove(list->begin(), list->end(), &object), list->end());
}

// Only the outermost call drains the queue. If an OnCreate instantiates another template, that
// nested EndBuild returns because draining_ is set, and its components join the end of the queue
// this loop is still reading. Hence the index and the size check on each round.
void Scene::EndBuild() {
  if (--buildDepth_ > 0 || draining_) return;
  draining_ = true;
  for (size_t i = 0; i < pendingCreate_.size(); ++i) {
    SceneComponent* c = pendingCreate_[i];
    // Unlink blanks the entries of components that left the scene.
    if (!c) continue;
    c->createQueued_ = false;
    if (c->created_ || c->destroyed_) continue;
    // An inactive component keeps created_ false, so Activate can still create it later.
    if (c->Object().ActiveInHierarchy())
      Create(*c);
    else
      c->OnBuiltInactive();
  }
  pendingCreate_.clear();
  draining_ = false;
}

void Scene::Link(SceneComponent& c) {
  // Only ticking components enter components_, the list the update passes read; the others still
  // get their remaining callbacks.
  if (!c.ticks_) return;
  c.sceneIndex_ = int32_t(components_.size());
  components_.push_back(&c);
}

void Scene::Register(SceneComponent& c) {
  engine_->NoteObjectChange();
  Link(c);
  // A component added to an object already marked destroyed is marked as well and is not created.
  if (c.Object().IsDestroyed()) {
    c.destroyed_ = true;
    return;
  }
  if (buildDepth_ > 0 || draining_) {
    c.createQueued_ = true;
    pendingCreate_.push_back(&c);
  } else if (c.Object().ActiveInHierarchy()) {
    Create(c);
  }
}

void Scene::Create(SceneComponent& c) {
  // Set before the callback, so that an activation from within OnCreate does not create the
  // component twice.
  c.created_ = true;
  c.OnCreate();
  // Tested after OnCreate, which may have disabled or destroyed the component, deactivated its
  // object, or already brought it live.
  if (c.enabled_ && !c.destroyed_ && c.Object().ActiveInHierarchy() && !c.live_) {
    c.live_ = true;
    c.OnEnable();
    QueueFirstFrame(c);
  }
}

void Scene::Activate(SceneComponent& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    if (c.createQueued_) return;  // created when the build ends
    if (buildDepth_ > 0 || draining_) {
      c.createQueued_ = true;
      pendingCreate_.push_back(&c);
    } else {
      Create(c);
    }
    return;
  }
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    c.OnEnable();
    QueueFirstFrame(c);
  }
}

// live_ pairs the callbacks: OnDisable runs only after an OnEnable, and once for each.
void Scene::Deactivate(SceneComponent& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
}

void Scene::EnableChanged(SceneComponent& c) {
  // In these states the changed flag just stays set; Create or Activate reads it later.
  if (!c.created_ || c.destroyed_ || !c.Object().ActiveInHierarchy()) return;
  if (c.enabled_) {
    Activate(c);
  } else {
    Deactivate(c);
  }
}

void Scene::QueueFirstFrame(SceneComponent& c) {
  // started_ is not reset on disable, so re-enabling does not bring a second first frame.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingFirstFrame_.push_back(&c);
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  engine_->NoteObjectChange();
  struct Mark {
    static void Down(SceneObject& o) {
      o.destroyed_ = true;
      for (auto& c : o.components_) c->destroyed_ = true;
      for (Transform* child : o.GetTransform().Children()) Down(child->Object());
    }
  };
  // The whole subtree is marked at once, but only its top is queued, since TearDown and Release
  // descend by themselves.
  Mark::Down(object);
  destroyQueue_.push_back(&object);
}

void Scene::Destroy(SceneComponent& component) {
  if (component.destroyed_) return;
  engine_->NoteObjectChange();
  component.destroyed_ = true;
  componentDestroyQueue_.push_back(&component);
}

// Disables all components of the object before destroying any, so OnDestroy finds its siblings
// already disabled. Parents come before children. Clearing live_ and created_ before each callback
// makes a second pass over the same object harmless, and the index loops allow callbacks to add
// components or children.
void Scene::TearDown(SceneObject& object) {
  engine_->NoteObjectChange();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    SceneComponent& c = *object.components_[i];
    c.destroyed_ = true;
    if (c.live_) {
      c.live_ = false;
      c.OnDisable();
    }
  }
  for (size_t i = 0; i < object.components_.size(); ++i) {
    SceneComponent& c = *object.components_[i];
    if (c.created_) {
      c.created_ = false;
      c.OnDestroy();
    }
  }
  for (size_t i = 0; i < object.GetTransform().Children().size(); ++i)
    TearDown(object.GetTransform().Children()[i]->Object());
}

void Scene::Unlink(SceneComponent& c) {
  if (c.sceneIndex_ >= 0 && size_t(c.sceneIndex_) < components_.size() && components_[size_t(c.sceneIndex_)] == &c) {
    // Leaves a hole instead of shifting the list, because an update pass may be walking it by
    // index; FlushDestroyed closes the holes.
    components_[size_t(c.sceneIndex_)] = nullptr;
    componentHoles_ = true;
  }
  c.sceneIndex_ = -1;
  if (c.startQueued_) std::replace(pendingFirstFrame_.begin(), pendingFirstFrame_.end(), &c, (SceneComponent*)nullptr);
  if (c.createQueued_) std::replace(pendingCreate_.begin(), pendingCreate_.end(), &c, (SceneComponent*)nullptr);
  c.startQueued_ = c.createQueued_ = false;
}

void Scene::Release(SceneObject& object) {
  Unpark(object);
  for (auto& c : object.components_) Unlink(*c);
  for (Transform* child : object.GetTransform().Children()) Release(child->Object());
  // An index of -1 means ownership was already taken, so an object enters the graveyard once.
  if (object.sceneIndex_ >= 0) graveyard_.push_back(TakeOwnership(object));
}

// Fills the gap with the last object: taking slot 1 of 5 moves slot 4 into it. This is constant
// time, but objects_ does not stay in creation order.
std::unique_ptr<SceneObject> Scene::TakeOwnership(SceneObject& object) {
  const size_t i = size_t(object.sceneIndex_);
  engine_->NoteObjectChange();
  std::unique_ptr<SceneObject> owned = std::move(objects_[i]);
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = int32_t(i);
  }
  objects_.pop_back();
  owned->sceneIndex_ = -1;
  return owned;
}

void Scene::FlushDestroyed() {
  // Indexed because a callback may destroy further components, which are then handled in this same
  // loop.
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    SceneComponent* c = componentDestroyQueue_[i];
    SceneObject& o = c->Object();
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    if (c->created_) {
      c->created_ = false;
      c->OnDestroy();
    }
    c->Object().GetScene().Unlink(*c);
    auto& list = o.components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
      engine_->NoteObjectChange();
      // Kept alive in the graveyard until the end of the flush, so pointers to it stay valid
      // during the remaining callbacks.
      componentGraveyard_.push_back(std::move(*it));
      list.erase(it);
    }
  }
  componentDestroyQueue_.clear();

  // Callbacks first for every queued object, while all of them still exist.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) TearDown(*destroyQueue_[i]);
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    SceneObject* o = destroyQueue_[i];
    // A child destroyed before its parent in the same frame is queued on its own and also reached
    // through the parent. The graveyard still holds whatever was released, so these pointers can
    // be compared.
    bool released = false;
    for (const auto& g : graveyard_) released |= g.get() == o;
    if (!released) Release(*o);
  }
  destroyQueue_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();

  // Closes the holes in order and renumbers: [A, null, C] becomes [A, C] and C's index goes from 2
  // to 1.
  if (componentHoles_) {
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
      if (!components_[r]) continue;
      components_[w] = components_[r];
      components_[w]->sceneIndex_ = int32_t(w);
      ++w;
    }
    components_.resize(w);
    componentHoles_ = false;
  }
}

void Scene::RunFirstFrames() {
  // The size is read each round, so components queued by an OnFirstFrame get theirs in the same
  // pass.
  for (size_t i = 0; i < pendingFirstFrame_.size(); ++i) {
    SceneComponent* c = pendingFirstFrame_[i];
    if (!c) continue;
    // Cleared even when the component is not live: it drops out of the queue, and its next
    // activation queues it again.
    c->startQueued_ = false;
    if (c->live_ && !c->destroyed_ && !c->started_) {
      c->started_ = true;
      c->OnFirstFrame();
    }
  }
  pendingFirstFrame_.clear();
}

void Scene::RunUpdates() {
  // The count is fixed at the start, so components added by an OnUpdate are not visited. Indexing
  // stays valid if the list reallocates.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    SceneComponent* c = components_[i];
    if (c && c->started_ && c->live_ && !c->destroyed_) c->OnUpdate();
  }
}

void Scene::RunAfterUpdates() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    SceneComponent* c = components_[i];
    // Components added during RunUpdates may be in the list by now, but started_ is still false
    // until their first frame has run.
    if (c && c->started_ && c->live_ && !c->destroyed_) c->OnAfterUpdate();
  }
}

void Scene::MoveSubtreeTo(SceneObject& object, Scene& target) {
  if (&target == this) return;
  // A parked instance keeps waiting for reuse in the scene it moves to.
  const bool parked = object.parked_;
  Unpark(object);
  for (auto& c : object.components_) {
    // Saved first, because Unlink clears both flags along with the queue entries.
    const bool wasQueuedStart = c->startQueued_, wasQueuedCreate = c->createQueued_;
    Unlink(*c);
    target.Link(*c);
    if (wasQueuedStart) target.QueueFirstFrame(*c);
    if (wasQueuedCreate) {
      c->createQueued_ = true;
      target.pendingCreate_.push_back(c.get());
      // With no build running in the target nothing would drain its queue, so an empty build is
      // opened and closed to create the component now.
      if (target.buildDepth_ == 0 && !target.draining_) {
        target.BeginBuild();
        target.EndBuild();
      }
    }
  }
  if (object.sceneIndex_ >= 0) {
    std::unique_ptr<SceneObject> owned = TakeOwnership(object);
    owned->scene_ = &target;
    owned->sceneIndex_ = int32_t(target.objects_.size());
    target.objects_.push_back(std::move(owned));
  }
  for (Transform* child : object.GetTransform().Children()) MoveSubtreeTo(child->Object(), target);
  // Done last, when the object already belongs to the target, so Park files it in the target's
  // list.
  if (parked) target.Park(object);
}

size_t Scene::ObjectCount() const { return objects_.size(); }

size_t Scene::ComponentCount() const {
  size_t n = 0;
  for (const auto& o : objects_) n += o->components_.size();
  return n;
}

// Appends to `out` without clearing it.
void Scene::GetRootObjects(std::vector<SceneObject*>& out) const {
  for (const auto& o : objects_)
    if (!o->GetTransform().Parent()) out.push_back(o.get());
}

// Finds inactive and parked objects too. With duplicate names the first in objects_ wins, which
// removals can reorder.
SceneObject* Scene::FindObject(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->Name() == name && !o->IsDestroyed()) return o.get();
  return nullptr;
}

}  // namespace platform::scene
