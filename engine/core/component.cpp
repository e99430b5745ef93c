/*
 * Keeps a component's enabled state and delivers its enable hooks in matched pairs. Named methods
 * live in a map here, while the timing of delayed calls and coroutines is left to the Runtime,
 * which files them under this component. Cancelling and querying therefore go through the Runtime
 * as well.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

Runtime& Component::runtime() const { return object_->runtime(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && awakened_ && object_->activeInHierarchy();
}

// Before Awake or after destruction only the flag changes. enabledCalled_ is updated ahead of each
// hook, so a hook that calls SetEnabled again sees the current state and the two hooks keep
// alternating.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awakened_ || destroyed_) return;
  if (enabled && object_->activeInHierarchy() && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

void Component::RegisterMethod(const std::string& name, std::function<void()> method) {
  methods_[name] = std::move(method);
}

bool Component::CallMethod(const std::string& name) {
  auto it = methods_.find(name);
  if (it == methods_.end()) return false;
  auto method = it->second;  // the call may re-register the name
  method();
  return true;
}

void Component::Invoke(const std::string& name, float delaySeconds) {
  runtime().AddInvoke(this, name, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds) {
  // An interval of zero or less becomes one fixed step, which keeps it distinct from the -1 that
  // Invoke passes for a single call.
  runtime().AddInvoke(this, name, delaySeconds, intervalSeconds > 0 ? intervalSeconds : Runtime::kFixedDeltaTime);
}

void Component::CancelInvoke(const std::string& name) { runtime().CancelInvokes(this, &name); }
void Component::CancelInvoke() { runtime().CancelInvokes(this, nullptr); }

bool Component::IsInvoking(const std::string& name) const {
  for (auto& inv : runtime().PendingInvokes())
    if (inv.target == this && inv.method == name) return true;
  return false;
}

bool Component::IsInvoking() const {
  for (auto& inv : runtime().PendingInvokes())
    if (inv.target == this) return true;
  return false;
}

RoutineId Component::StartCoroutine(Routine routine) { return runtime().AddRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) {
  // Id 0 means every routine of this component to StopRoutines, so an empty id must be ignored
  // here.
  if (id) runtime().StopRoutines(this, id);
}
void Component::StopAllCoroutines() { runtime().StopRoutines(this, 0); }

}  // namespace engine
