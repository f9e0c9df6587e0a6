/*
 * Builds pooled objects one per update and then lends them out. OnUpdate moves from LIMBO through
 * INITIALIZING to READY; RecycleAll adds a detour through RECYCLING, during which GetObject
 * returns nothing. In managed mode a lent object moves from _pool to _active, and its done report
 * brings it back through RecycleHandler. In unmanaged mode GetObject leaves both lists alone and
 * steps _poolIndex through _pool.
 */
#include "Quendrix/Scripts/Pooling/Pool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

namespace Quendrix::Pooling {

IPoolObject* Pool::GetObject() {
  if (_state != STATE::READY || _pool.empty()) return nullptr;
  if (!_managed) {
    if (_poolIndex >= int32_t(_pool.size())) _poolIndex = 0;
    IPoolObject* obj = _pool[size_t(_poolIndex)];
    _poolIndex = _poolIndex + 1 >= _poolSize ? 0 : _poolIndex + 1;
    return obj;
  }
  // Taken from the front while returns go to the back, so the object that has been free the
  // longest is reused first.
  IPoolObject* obj = _pool.front();
  _pool.erase(_pool.begin());
  _active.push_back(obj);
  return obj;
}

void Pool::OnUpdate() {
  switch (_state) {
    case STATE::LIMBO:
      _pool.clear();
      _active.clear();
      // A negative size would become a huge size_t, hence the clamp to 0.
      _pool.reserve(size_t(std::max(_poolSize, 0)));
      _active.reserve(size_t(std::max(_poolSize, 0)));
      _doneSubscriptions.reserve(size_t(std::max(_poolSize, 0)));
      _state = STATE::INITIALIZING;
      break;
    case STATE::INITIALIZING:
      if (int32_t(_pool.size()) >= _poolSize) {
        _state = STATE::READY;
      } else {
        CreateOne();
      }
      break;
    case STATE::READY:
      if (_recycleAll) {
        _recycleAll = false;
        _state = STATE::RECYCLING;
      }
      break;
    case STATE::RECYCLING:
      StepRecycling();
      break;
  }
}

void Pool::CreateOne() {
  if (!_prefab || !_prefab->HasBuilder()) {
    platform::core::Log::Warn("Pool " + Object().Name() + ": no template to create objects from");
    // Shrinking the target to what exists lets the next update reach READY instead of retrying and
    // warning every frame.
    _poolSize = int32_t(_pool.size());
    return;
  }
  const platform::core::Vec3 at = _poolRoot ? _poolRoot->Position() : platform::core::Vec3(0);
  platform::scene::SceneObject& root = GetScene().Instantiate(*_prefab, at);
  IPoolObject* obj = nullptr;
  for (const auto& c : root.Components())
    if ((obj = dynamic_cast<IPoolObject*>(c.get()))) break;
  if (!obj) {
    platform::core::Log::Warn("Pool " + Object().Name() + ": template " + _prefab->Name() +
                              " has no pooled component at its root");
    _poolSize = int32_t(_pool.size());
    return;
  }
  _doneSubscriptions.push_back(obj->OnDone().Subscribe<&Pool::RecycleHandler>(this));
  obj->Initialize(_poolRoot);
  _pool.push_back(obj);
}

void Pool::RecycleHandler(IPoolObject* obj) {
  if (!obj || !_managed) return;
  // Only an object in use comes back, so a late or repeated report cannot list it twice.
  const auto it = std::find(_active.begin(), _active.end(), obj);
  if (it == _active.end()) return;
  _active.erase(it);
  _pool.push_back(obj);
}

void Pool::StepRecycling() {
  if (_active.empty()) {
    _recycling = nullptr;
    _state = STATE::READY;
    return;
  }
  IPoolObject* first = _active.front();
  if (first != _recycling) {
    _recycling = first;
    _recycleFrames = 0;
  }
  // An object that does not report is asked on 30 updates and moved to the free list on the 31st.
  if (_recycleFrames >= MAX_RECYCLE_FRAMES) {
    _active.erase(_active.begin());
    _pool.push_back(first);
    _recycling = nullptr;
    return;
  }
  ++_recycleFrames;
  // May report done synchronously, which removes `first` from _active inside this call, so nothing
  // after it touches the list.
  first->Recycle();
}

}  // namespace Quendrix::Pooling
