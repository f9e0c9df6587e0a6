#pragma once
// The splash scene's controller. Once asked to start (Go) it loads the saved
// record, applies the stored blood colour, waits, swings the camera, flies
// the logo in along a curve that falls slowly at first and fastest near the
// end, and hands over to the main menu through the loading scene. A tap, a
// click or a key (or Skip) once it has started cuts the show short: it hands
// over at once, the same way.
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Persistence {
class IPersistenceManager;
}
namespace Quendrix::DataAssets {
class PrefsToggle;
}
namespace platform::scene {
class SceneObject;
class Transform;
}  // namespace platform::scene

namespace Quendrix::Scenes {

class Splash : public platform::scene::SceneComponent {
 public:
  enum class STATE { LIMBO, WAITING, MOVING_CAMERA, MOVING_LOGO, DONE, LOADING_SCENE };

  Persistence::IPersistenceManager* _persistence = nullptr;
  platform::scene::SceneObject* _root = nullptr;
  platform::scene::Transform* _logo = nullptr;
  platform::scene::Transform* _camera = nullptr;
  int _thisSceneIndex = 0;
  int _nextSceneIndex = 1;
  int _loadingSceneIndex = 3;
  platform::core::Vec3 _logoPos{0, 34, 20};
  float _logoStartY = 34;
  float _logoEndY = 0;
  float _logoDistY = 0;
  float _logoStartZ = 20;
  float _logoEndZ = -12;
  float _logoDistZ = 0;
  float _logoSpeed = 20;
  float _angle = 0;
  float _cameraAngle = 0;
  float _cameraRotation = 22;
  float _delay = 1;
  double _timeToContinue = 0;
  bool _go = false;
  DataAssets::PrefsToggle* _bloodToggle = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void Go() { _go = true; }
  void Skip() { _skip = true; }
  STATE State() const { return _state; }

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  double Now() const;
  void SwingCamera(float amplitude);
  void CameraStep(float dt);
  // A skip asked for by Skip or by a tap, click or key released in this frame.
  bool SkipAsked();
  void LoadNextScene();

  STATE _state = STATE::LIMBO;
  bool _skip = false;
};

}  // namespace Quendrix::Scenes
