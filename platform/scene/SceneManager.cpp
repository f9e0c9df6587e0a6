/*
 * Keeps the loaded scenes in load order and fills each new one from the builder registered under
 * its number. Asynchronous requests wait in a queue until AdvanceOperations carries them out in
 * the order asked, while LoadSceneNow goes straight to DoLoad. DoLoad and DoUnload also keep
 * active_ on a loaded scene, or null when none is left.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/LinkCheck.h"
#include "platform/scene/Scene.h"

namespace platform::scene {

SceneManager::SceneManager(Engine& engine)
    : engine_(&engine), persistent_(std::make_unique<Scene>(engine, kPersistentIndex, "Persistent")) {}

SceneManager::~SceneManager() {
  while (!loaded_.empty()) DoUnload(loaded_.back()->BuildIndex());
  // The kept objects go last, so teardown callbacks in the loaded scenes still find them.
  persistent_.reset();
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  for (auto& e : entries_)
    if (e.buildIndex == buildIndex) {
      // Replacing in place keeps each number unique in entries_, so Find has at most one match.
      e.name = std::move(name);
      e.builder = std::move(builder);
      return;
    }
  entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex) const { return Find(buildIndex) != nullptr; }

// The result points into entries_, so it holds only until Register adds another entry.
const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
  for (const auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  requests_.push_back({Request::Kind::Load, buildIndex, mode, op});
  return op;
}

std::shared_ptr<const AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  // The mode only fills the field; AdvanceOperations does not read it for an unload.
  requests_.push_back({Request::Kind::Unload, buildIndex, LoadMode::Additive, op});
  return op;
}

Scene& SceneManager::LoadSceneNow(int buildIndex, LoadMode mode) {
  const Entry* e = Find(buildIndex);
  if (!e) {
    core::Log::Warn("Scene " + std::to_string(buildIndex) + " is not registered; loading an empty scene");
    static const Entry empty{0, "Empty", [](Scene&) {}};
    // The shared entry is const, so a copy takes the requested number and GetSceneByBuildIndex can
    // find the empty scene under it.
    Entry named = empty;
    named.buildIndex = buildIndex;
    return DoLoad(named, mode);
  }
  return DoLoad(*e, mode);
}

Scene& SceneManager::DoLoad(const Entry& entry, LoadMode mode) {
  if (mode == LoadMode::Single) {
    while (!loaded_.empty()) DoUnload(loaded_.back()->BuildIndex());
  }
  ++loadCounts_[entry.buildIndex];
  loaded_.push_back(std::make_unique<Scene>(*engine_, entry.buildIndex, entry.name));
  Scene& scene = *loaded_.back();
  // Set before the builder runs, so code it calls already sees the new scene through ActiveScene.
  // An additive load becomes active only when no scene is.
  if (mode == LoadMode::Single || !active_) active_ = &scene;
  scene.BeginBuild();
  if (entry.builder) entry.builder(scene);
  scene.EndBuild();
  ReportLinkFaults(scene, MissingLinks(scene));
  return scene;
}

void SceneManager::CheckLinks(const Scene& scene, const SceneObject& root) {
  std::vector<std::string> lines;
  CollectMissingLinks(root, lines);
  ReportLinkFaults(scene, lines);
}

void SceneManager::ReportLinkFaults(const Scene& scene, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    linkFaults_.push_back(scene.Name() + " scene, " + line);
    core::Log::Error(linkFaults_.back());
  }
}

// Searches from the back, so of several scenes with one number the newest goes, and the loops that
// pass the last scene's number remove exactly that scene.
void SceneManager::DoUnload(int buildIndex) {
  for (size_t i = loaded_.size(); i-- > 0;) {
    if (loaded_[i]->BuildIndex() != buildIndex) continue;
    // The scene leaves loaded_ and active_ before it is destroyed, so callbacks run by its
    // destructor no longer find it through the manager.
    std::unique_ptr<Scene> scene = std::move(loaded_[i]);
    loaded_.erase(loaded_.begin() + long(i));
    if (active_ == scene.get()) active_ = loaded_.empty() ? nullptr : loaded_.back().get();
    scene.reset();
    return;
  }
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (size_t i = loaded_.size(); i-- > 0;)
    if (loaded_[i]->BuildIndex() == buildIndex) return loaded_[i].get();
  return nullptr;
}

uint64_t SceneManager::LoadCount(int buildIndex) const {
  const auto it = loadCounts_.find(buildIndex);
  return it == loadCounts_.end() ? 0 : it->second;
}

void SceneManager::KeepAcrossLoads(SceneObject& root) {
  if (root.GetTransform().Parent()) root.GetTransform().SetParent(nullptr, true);
  root.GetScene().MoveSubtreeTo(root, *persistent_);
}

void SceneManager::AdvanceOperations() {
  // Requests made while these run wait for the next frame.
  running_.swap(requests_);
  for (auto& r : running_) {
    if (r.kind == Request::Kind::Load) {
      if (const Entry* e = Find(r.buildIndex)) {
        DoLoad(*e, r.mode);
      } else {
        core::Log::Warn("Scene " + std::to_string(r.buildIndex) + " is not registered");
      }
    } else {
      DoUnload(r.buildIndex);
    }
    // Set for an unknown number too, so a caller polling the operation does not wait forever; done
    // does not mean that a scene was loaded.
    r.op->done_ = true;
  }
  // Without this the next swap would put the finished requests back into the queue.
  running_.clear();
}

void SceneManager::UnloadAll() {
  while (!loaded_.empty()) DoUnload(loaded_.back()->BuildIndex());
  active_ = nullptr;
  // Destroys the kept objects but leaves an empty persistent scene, so Persistent and ForEachScene
  // still work afterwards.
  persistent_ = std::make_unique<Scene>(*engine_, kPersistentIndex, "Persistent");
}

}  // namespace platform::scene
