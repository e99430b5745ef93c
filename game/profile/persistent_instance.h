#pragma once
// The creation rule of the managers that outlive scenes. Called from the component's Awake: when `instance`
// already names a live one, the newcomer destroys its whole scene object (its values are discarded) and false is
// returned; otherwise the newcomer becomes `instance` and its object survives scene loads. ReleaseInstance, from
// the destructor, clears `instance` when it names the component going away (a runtime torn down as a whole frees
// its objects without OnDestroy).
#include "engine/core/runtime.h"

namespace game {

template <class T>
bool ClaimInstance(T*& instance, T& self) {
  if (instance && instance != &self && !instance->IsDestroyed() && !instance->object()->IsDestroyed()) {
    self.runtime().Destroy(self.object());
    return false;
  }
  instance = &self;
  self.runtime().DontDestroyOnLoad(self.object());
  return true;
}

template <class T>
void ReleaseInstance(T*& instance, const T& self) {
  if (instance == &self) instance = nullptr;
}

}  // namespace game
