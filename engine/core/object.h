#pragma once
// A scene object: name, tag, active flag, transform, ordered children and components. Objects are created and
// owned by the Runtime; game code holds raw pointers only within a frame and ObjectRef across frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/transform.h"

namespace engine {

class Runtime;

class Object {
 public:
  std::string name;
  std::string tag;
  Transform transform;

  int Id() const { return id_; }
  ObjectRef Ref() const { return ref_; }
  Runtime& runtime() const { return *runtime_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs OnEnable/OnDisable of the affected components; deactivation stops their routines.
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }  // queued for destruction or gone

  Object* Parent() const { return parent_; }
  // Re-parents, keeping the world position when keepWorld is set. nullptr makes it a root.
  void SetParent(Object* parent, bool keepWorld = true);
  // Moves it after its siblings: drawn over them and hit first.
  void SetAsLastSibling();
  size_t ChildCount() const { return children_.size(); }
  Object* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  Object* FindChild(const std::string& childName) const;  // direct children only
  bool IsDescendantOf(const Object* ancestor) const;       // true for the object itself

  // World placement. A root object's is its own, read and written without a call (physics reads every body's
  // each step, and writes back every moving one's).
  Vec3 Position() const { return parent_ ? ChildPosition() : transform.localPosition; }
  void SetPosition(Vec3 world) {
    if (parent_) SetChildPosition(world);
    else transform.localPosition = world;
  }
  float Rotation() const { return parent_ ? transform.localRotation + parent_->Rotation() : transform.localRotation; }
  void SetRotation(float worldDegrees) {
    transform.localRotation = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
  }
  Vec3 LossyScale() const { return parent_ ? ChildLossyScale() : transform.localScale; }

  // The component is awakened at the next flush point (end of the scene builder, end of Instantiate, start of
  // each frame pass), so its fields may be set first.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth first, the object itself first; inactive children are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Object* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Runtime;
  friend class Component;
  Object() = default;
  void Attach(std::unique_ptr<Component> c);
  Vec3 ChildPosition() const;
  void SetChildPosition(Vec3 world);
  Vec3 ChildLossyScale() const;
  void RefreshActive(bool parentActive);

  Runtime* runtime_ = nullptr;
  int id_ = 0;
  ObjectRef ref_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  uint8_t hooksToWalk_ = Component::kAllHooks;  // per-frame hooks some component of it may still need
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
