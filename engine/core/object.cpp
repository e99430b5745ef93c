#include "engine/core/object.h"

#include "engine/core/runtime.h"

namespace engine {

Object* ObjectRef::Get() const {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Resolve(*this) : nullptr;
}

void Object::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->bornFrame_ = runtime_->frame_;
  hooksToWalk_ = Component::kAllHooks;
  runtime_->hooksToWalk_ = Component::kAllHooks;
  runtime_->pendingAwake_.push_back(c.get());
  components_.push_back(std::move(c));
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// An object is active only if it and all its ancestors are: a child with activeSelf_ true under an
// inactive parent stays inactive. Hooks run only when the combined state changes, and this
// object's components are handled before its children.
void Object::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    for (auto& c : components_) {
      if (now) {
        if (c->awakened_ && c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
          c->enabledCalled_ = true;
          c->OnEnable();
        }
      } else {
        runtime_->Deactivate(c.get());
      }
    }
    if (now) runtime_->Awaken(this);
  }
  for (Object* child : children_) child->RefreshActive(activeInHierarchy_);
}

void Object::SetParent(Object* parent, bool keepWorld) {
  // Refusing a descendant, or the object itself, keeps the tree free of cycles, which would make
  // the recursive placement calls endless.
  if (parent == parent_ || (parent && parent->IsDescendantOf(this))) return;
  // World values are read before parent_ changes, because they depend on the old parent chain.
  Vec3 worldPos = Position();
  float worldRot = Rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  // The new parent may differ in active state from the old one, so the hooks may run here.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

Object* Object::FindChild(const std::string& childName) const {
  for (Object* c : children_)
    if (c->name == childName) return c;
  return nullptr;
}

bool Object::IsDescendantOf(const Object* ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Vec3 Object::ChildPosition() const {
  return TransformPoint(parent_->Position(), parent_->Rotation(), parent_->LossyScale(), transform.localPosition);
}

void Object::SetChildPosition(Vec3 world) {
  transform.localPosition = InverseTransformPoint(parent_->Position(), parent_->Rotation(), parent_->LossyScale(), world);
}

Vec3 Object::ChildLossyScale() const {
  Vec3 s = transform.localScale, p = parent_->LossyScale();
  return {s.x * p.x, s.y * p.y, s.z * p.z};
}

}  // namespace engine
