#pragma once
// A headless engine with one loaded scene and a fixed frame time, for tests
// that build objects by hand and step frames. Add systems (physics, input,
// rendering) with engine.AddSystem<T>() before stepping.
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace testing_support {

class HeadlessWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit HeadlessWorld(int sceneIndex = 100) : scene_(&LoadEmpty(engine, sceneIndex)) {}

  platform::scene::Scene& Scene() { return *scene_; }
  platform::scene::SceneObject& Create(std::string name, platform::scene::Transform* parent = nullptr) {
    return scene_->CreateObject(std::move(name), parent);
  }
  void Step(int frames = 1, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(seconds);
  }

  platform::scene::Engine engine;

 private:
  static platform::scene::Scene& LoadEmpty(platform::scene::Engine& engine, int index) {
    if (!engine.Scenes().IsRegistered(index)) engine.Scenes().Register(index, "Test", [](platform::scene::Scene&) {});
    return engine.Scenes().LoadSceneNow(index);
  }
  platform::scene::Scene* scene_;
};

}  // namespace testing_support
