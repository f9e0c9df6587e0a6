/*
 * Runs the splash show as a state machine advanced once per update, from waiting for Go to handing
 * over to the loading scene. Motion is driven by TheTime's delta, while the pauses compare real
 * time against _timeToContinue. The camera angle is shared by two movements: a full swing before
 * the logo flies, then a quarter swing that may continue into the later states. Both the normal
 * end and a skip leave through LoadNextScene.
 */
#include "Scripts/Splash/Splash.h"

#include <numbers>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/Persistence/IPersistenceManager.h"
#include "Quendrix/Scripts/Scenes/Loading.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "platform/core/PortableMath.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::Scenes {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
constexpr float kTwoPi = std::numbers::pi_v<float> * 2;
}  // namespace

double Splash::Now() const { return GetEngine().Time().RealTime(); }

// _angle scales the distance flown in z to a quarter turn: from 20 to -12 is 32 units, so each
// unit is worth about 0.049 radians.
void Splash::OnFirstFrame() {
  _logoPos.y = _logoStartY;
  _logoPos.z = _logoStartZ;
  _logoDistY = _logoStartY - _logoEndY;
  _logoDistZ = _logoStartZ - _logoEndZ;
  // A flight of no length has no curve; without this guard the height would be NaN.
  _angle = _logoDistZ != 0 ? kHalfPi / _logoDistZ : 0;
}

void Splash::OnUpdate() {
  const float dt = Core::TheTime::DeltaTime();
  // LIMBO is left out, so a Skip made before the start is kept and takes effect on the first
  // update after it. LOADING_SCENE is left out so that the load is not begun twice.
  const bool showing = _state == STATE::WAITING || _state == STATE::MOVING_CAMERA || _state == STATE::MOVING_LOGO ||
                       _state == STATE::DONE;
  if (showing && SkipAsked()) {
    LoadNextScene();
    return;
  }
  switch (_state) {
    case STATE::LIMBO:
      if (!_go) break;
      _go = false;
      _root->SetActive(true);
      _cameraAngle = 0;
      _timeToContinue = Now() + _delay;
      _persistence->Load();
      Quendrix::DismemberDoll::BodyPart::Green = !_bloodToggle->On();
      _state = STATE::WAITING;
      break;
    case STATE::WAITING:
      if (Now() > _timeToContinue) _state = STATE::MOVING_CAMERA;
      break;
    case STATE::MOVING_CAMERA:
      // At 2 radians per second the full turn takes about 3.14 seconds and swings the rotation
      // from 22 to 12, up to 32 and back to 22.
      _cameraAngle += 2 * dt;
      SwingCamera(10);
      if (_cameraAngle >= kTwoPi) {
        // CameraStep starts from this angle; left at a full turn, it would return at once and the
        // camera would not move again.
        _cameraAngle = 0;
        _state = STATE::MOVING_LOGO;
      }
      break;
    case STATE::MOVING_LOGO: {
      // With the default values, halfway at z = 4 the sine is about 0.707 and the height 34 *
      // 0.293, about 10. The drop is steepest at first and levels off towards the end.
      const float b = platform::core::Sin((_logoStartZ - _logoPos.z) * _angle);
      _logoPos.y = _logoDistY * (1 - b);
      if (_logoPos.z > _logoEndZ) {
        _logoPos.z -= dt * _logoSpeed;
      } else {
        _timeToContinue = Now() + 1;
        _state = STATE::DONE;
      }
      _logo->SetPosition(_logoPos);
      CameraStep(dt);
      break;
    }
    case STATE::DONE:
      CameraStep(dt);
      if (Now() > _timeToContinue) LoadNextScene();
      break;
    case STATE::LOADING_SCENE:
      CameraStep(dt);
      break;
  }
}

bool Splash::SkipAsked() {
  const auto* input = GetEngine().Get<platform::input::Input>();
  const bool asked = _skip || (input && input->AnyReleased());
  // Clearing the flag makes each Skip count once.
  _skip = false;
  return asked;
}

void Splash::LoadNextScene() {
  Loading::Begin(GetEngine(), _loadingSceneIndex, _thisSceneIndex, _nextSceneIndex, 0.5f);
  _state = STATE::LOADING_SCENE;
}

void Splash::CameraStep(float dt) {
  // The quarter turn takes about 1.57 seconds and brings the rotation from 22 to about -22, where
  // this test then holds it.
  if (_cameraAngle >= kHalfPi) return;
  _cameraAngle += dt;
  SwingCamera(44);
}

void Splash::SwingCamera(float amplitude) {
  _cameraRotation = 22 - platform::core::Sin(_cameraAngle) * amplitude;
  _camera->SetEulerAngles({0, 0, _cameraRotation});
}

void Splash::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_persistence", _persistence);
  links.Required("_root", _root);
  links.Required("_logo", _logo);
  links.Required("_camera", _camera);
  links.Required("_bloodToggle", _bloodToggle);
}

}  // namespace Quendrix::Scenes
