/*
 * Drives a scene change in two steps: start unloading the old scene, then load the next one when
 * the unload is done and the delay has passed. The static transition values must be set before the
 * first update, because the idle handler reads the old scene and the delay there.
 */
#include "Quendrix/Scripts/Scenes/Loading.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace Quendrix::Scenes {

using platform::scene::LoadMode;

void Loading::SetTransition(int currentScene, int nextScene, float delay) {
  _nextScene = nextScene;
  _currentScene = currentScene;
  _delay = delay;
}

void Loading::Begin(platform::scene::Engine& engine, int loadingScene, int currentScene, int nextScene, float delay) {
  SetTransition(currentScene, nextScene, delay);
  engine.Scenes().LoadSceneAsync(loadingScene, LoadMode::Additive);
}

void Loading::OnFirstFrame() {
  StateIdle.OnUpdate = States::State::Handler::Bind<&Loading::Idle>(this);
  StateUnloading.OnUpdate = States::State::Handler::Bind<&Loading::Unloading>(this);
  // StateLoading is given no handler, so the machine stays there and the next scene is requested
  // just once.
  _stateMachine = std::make_unique<States::StateMachine>(&StateIdle);
}

void Loading::OnUpdate() {
  if (_stateMachine) _stateMachine->Update();
}

States::State* Loading::Idle(States::EventQueue&) {
  _timeToContinue = GetEngine().Time().RealTime() + _delay;
  _unloading = GetEngine().Scenes().UnloadSceneAsync(_currentScene);
  return &StateUnloading;
}

States::State* Loading::Unloading(States::EventQueue&) {
  // Both conditions must hold: started at 20 s with a delay of 1.5, the load waits until after
  // 21.5 even if unloading ended sooner.
  if (!_unloading->IsDone() || GetEngine().Time().RealTime() <= _timeToContinue) return nullptr;
  GetEngine().Scenes().LoadSceneAsync(_nextScene, LoadMode::Single);
  return &StateLoading;
}

}  // namespace Quendrix::Scenes
