#pragma once
// The loading scene's controller. A scene that moves on records the
// transition here (SetTransition) and loads the loading scene additively;
// this component then unloads the old scene, waits out at least the delay in
// real time and loads the next scene as the only one, which also removes the
// loading scene. The transition values are global: one transition at a time.
#include <memory>

#include "Quendrix/Scripts/States/StateMachine.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class AsyncOperation;
}

namespace Quendrix::Scenes {

class Loading : public platform::scene::SceneComponent {
 public:
  static void SetTransition(int currentScene, int nextScene, float delay);
  static int NextScene() { return _nextScene; }
  static int CurrentScene() { return _currentScene; }
  static float Delay() { return _delay; }

  // Records the transition, then queues the additive load of `loadingScene`.
  static void Begin(platform::scene::Engine& engine, int loadingScene, int currentScene, int nextScene, float delay);

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  States::State* Idle(States::EventQueue&);
  States::State* Unloading(States::EventQueue&);

  static inline int _nextScene = 0;
  static inline int _currentScene = 0;
  static inline float _delay = 0;

  std::shared_ptr<const platform::scene::AsyncOperation> _unloading;
  double _timeToContinue = 0;
  States::State StateIdle;
  States::State StateUnloading;
  States::State StateLoading;
  std::unique_ptr<States::StateMachine> _stateMachine;
};

}  // namespace Quendrix::Scenes
