#pragma once
// Base of every behaviour attached to an Object. The Runtime calls the hooks in the frame order documented in
// runtime.h; a component never calls its own hooks. Methods registered by name can be called later by
// Invoke(name, delay) (and, for networked objects, remotely through their view).
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/routine.h"

namespace engine {

class Object;
class Runtime;
class Collider2D;
struct Collision2D;

// Declares a component's published type name, used by the report and by lookups by type name.
#define CARROM_COMPONENT(TypeNameLiteral) \
  const char* TypeName() const override { return TypeNameLiteral; }

class Component {
 public:
  virtual ~Component() = default;
  virtual const char* TypeName() const = 0;

  Object* object() const { return object_; }
  Runtime& runtime() const;
  template <class T>
  T* GetComponent() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The per-frame hooks a component leaves to this base are noticed on their first call and not called again,
  // so the frame's walks skip the many components that only react to events. An override never calls these.
  virtual void Update() { baseHooks_ |= kUpdateHook; }
  virtual void FixedUpdate() { baseHooks_ |= kFixedUpdateHook; }
  virtual void LateUpdate() { baseHooks_ |= kLateUpdateHook; }
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

  // Report: fields under the component's type name (defined from the component's one field list with
  // CARROM_PUBLISH, engine/core/published_fields.h), and extra members of the object's own entry.
  virtual void Publish(nlohmann::json& /*fields*/) const {}
  virtual void Describe(nlohmann::json& /*objectEntry*/) const {}

  // Delayed calls by method name. Invoke of a name never registered is logged and ignored.
  void RegisterMethod(const std::string& name, std::function<void()> method);
  bool HasMethod(const std::string& name) const { return methods_.count(name) != 0; }
  bool CallMethod(const std::string& name);  // runs it now; false when not registered
  void Invoke(const std::string& name, float delaySeconds);
  void InvokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Frame routines, owned by this component: stopped when it is destroyed or its object deactivated.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Object;
  friend class Runtime;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  int64_t bornFrame_ = 0;
  enum : uint8_t { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4, kAllHooks = 7 };
  uint8_t baseHooks_ = 0;  // the per-frame hooks found to be this base's, not the component's own
  std::unordered_map<std::string, std::function<void()>> methods_;
};

}  // namespace engine

// Component::GetComponent is defined in object.h, which every user of a component includes.
#include "engine/core/object.h"
