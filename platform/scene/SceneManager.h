#pragma once
// Scenes by number: each number has a builder that fills a new scene.
// Loads and unloads are asynchronous: a request is queued and carried out in
// the frame's scene-load phase, after rendering, so it completes on a later
// frame than the one that asked; the returned operation can be polled.
// Objects kept across loads live in a scene of their own that is never unloaded.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {

class Engine;
class Scene;
class SceneObject;

class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }

 private:
  friend class SceneManager;
  bool done_ = false;
};

enum class LoadMode { Additive, Single };

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static constexpr int kPersistentIndex = -1;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Registers the builder of scene `buildIndex`.
  void Register(int buildIndex, std::string name, Builder builder);
  bool IsRegistered(int buildIndex) const;

  // Queues a load; an unknown number completes at once with nothing loaded
  // and a log line.
  std::shared_ptr<const AsyncOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Additive);
  // Queues the unload of the loaded scene with this number (done at once when none is loaded).
  std::shared_ptr<const AsyncOperation> UnloadSceneAsync(int buildIndex);
  // Loads immediately, outside the frame (start-up and tests).
  Scene& LoadSceneNow(int buildIndex, LoadMode mode = LoadMode::Single);

  // The most recently loaded scene with this number, or nullptr.
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  // How many times the scene with this number has been loaded so far; a
  // reload shows as a new count even where the new scene's objects happen to
  // take the freed memory of the old ones.
  uint64_t LoadCount(int buildIndex) const;
  // The scene new objects go to by default: the last one loaded alone.
  Scene* ActiveScene() const { return active_; }
  size_t LoadedCount() const { return loaded_.size(); }
  Scene& LoadedScene(size_t i) const { return *loaded_[i]; }
  // The scene of objects kept across loads.
  Scene& Persistent() { return *persistent_; }
  // Moves a root object (with its descendants) into the persistent scene.
  void KeepAcrossLoads(SceneObject& root);

  // Every scene in update order: kept objects first, then loaded scenes in load order.
  template <typename F>
  void ForEachScene(F&& f) {
    f(*persistent_);
    for (size_t i = 0; i < loaded_.size(); ++i) f(*loaded_[i]);
  }

  // One line for each required link (see Links.h) found unset in a scene
  // just built or in a template instance just made, also logged as an error.
  const std::vector<std::string>& LinkFaults() const { return linkFaults_; }
  // Checks the links of a new template instance (`root` and its descendants) in `scene`.
  void CheckLinks(const Scene& scene, const SceneObject& root);

  // Frame phase: carries out the queued requests.
  void AdvanceOperations();
  // Unloads everything (end of the run).
  void UnloadAll();

 private:
  struct Entry {
    int buildIndex;
    std::string name;
    Builder builder;
  };
  struct Request {
    enum class Kind { Load, Unload } kind;
    int buildIndex;
    LoadMode mode;
    std::shared_ptr<AsyncOperation> op;
  };
  const Entry* Find(int buildIndex) const;
  Scene& DoLoad(const Entry& entry, LoadMode mode);
  void DoUnload(int buildIndex);
  void ReportLinkFaults(const Scene& scene, const std::vector<std::string>& lines);

  Engine* engine_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::map<int, uint64_t> loadCounts_;
  std::vector<Request> requests_;
  std::vector<Request> running_;
  std::vector<std::string> linkFaults_;
};

}  // namespace platform::scene
