#pragma once
// The managers that outlive scenes are services of their runtime: each runtime keeps its own live copy of each
// (two devices in one process hold two), and the static getInstance() of a manager answers the copy of the
// runtime running now (nullptr between frames unless the caller holds an engine::Runtime::Scope).
//
// The creation rule, called from the manager's Awake: when the runtime already has a live copy, the newcomer
// destroys its whole scene object (its values are discarded) and false is returned; otherwise the newcomer
// becomes the runtime's copy and its object survives scene loads. ReleaseInstance, from OnDestroy, clears the
// runtime's copy when it is the component going away.
#include "engine/core/runtime.h"
#include "engine/core/system.h"

namespace game {

template <class T>
class PersistentInstance : public engine::System {
 public:
  explicit PersistentInstance(engine::Runtime&) {}
  T* instance = nullptr;
};

template <class T>
T* CurrentInstance() {
  engine::Runtime* rt = engine::Runtime::Current();
  auto* slot = rt ? rt->FindService<PersistentInstance<T>>() : nullptr;
  return slot ? slot->instance : nullptr;
}

template <class T>
bool ClaimInstance(T& self) {
  T*& instance = self.runtime().template Service<PersistentInstance<T>>().instance;
  if (instance && instance != &self && !instance->IsDestroyed() && !instance->object()->IsDestroyed()) {
    self.runtime().Destroy(self.object());
    return false;
  }
  instance = &self;
  self.runtime().DontDestroyOnLoad(self.object());
  return true;
}

template <class T>
void ReleaseInstance(const T& self) {
  auto* slot = self.runtime().template FindService<PersistentInstance<T>>();
  if (slot && slot->instance == &self) slot->instance = nullptr;
}

}  // namespace game
