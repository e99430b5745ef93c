#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace engine {
namespace {
// Written only by Scope; null when no Scope is held, which is why the helpers below fall back to 0
// or false.
Runtime* current = nullptr;
}

namespace detail {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
double NowForRoutines() { return current ? current->Time() : 0; }
int64_t FrameForRoutines() { return current ? current->Frame() : 0; }
bool InEndOfFramePhase() { return current && current->InEndOfFramePhase(); }
}  // namespace detail

Runtime::Scope::Scope(Runtime& runtime) : previous_(current) { current = &runtime; }
Runtime::Scope::~Scope() { current = previous_; }

Runtime::Runtime() : randomState_(Random::ProcessState()) {}

Runtime::~Runtime() {
  // OnDisable and OnDestroy run below and may use the static accessors, so this runtime has to be
  // current.
  Scope scope(*this);
  // Tear down every object as a scene unload would, persistent ones included, then the services.
  routines_.clear();
  // Delayed calls and routines hold raw component pointers, so both lists go before the objects
  // do.
  invokes_.clear();
  for (Object* o : std::vector<Object*>(order_))
    if (!o->parent_) {
      if (!o->destroyed_) MarkDestroyed(o);
      // A root that was already queued is pushed a second time; DestroyQueued skips the repeat
      // because the first entry took it out of order_.
      destroyQueue_.push_back(o);
    }
  DestroyQueued();
  serviceKeys_.clear();  // a service going away finds no other
  services_.clear();
  systems_.clear();
}

Runtime* Runtime::Current() { return current; }

// ---------------------------------------------------------------- objects

Object* Runtime::CreateObject(std::string name, Object* parent) {
  uint32_t index;
  // Freed slots are reused last in, first out. Their generation was raised on release, so
  // references to the former occupant do not match the new one.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object.reset(new Object());
  Object* o = slot.object.get();
  o->runtime_ = this;
  o->name = std::move(name);
  o->id_ = nextId_++;
  o->ref_ = {index, slot.generation};
  order_.push_back(o);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    // A child made under an inactive parent starts inactive, so its components stay pending
    // instead of being awakened.
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return o;
}

// Yields null for an index out of range, a reused slot or an object merely marked destroyed. If
// slot 3 is freed at generation 0, it moves to 1 and an old {3, 0} stops resolving.
Object* Runtime::Resolve(ObjectRef ref) const {
  if (ref.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[ref.index];
  if (s.generation != ref.generation || !s.object || s.object->destroyed_) return nullptr;
  return s.object.get();
}

// Unlike Find and the tag searches, this also returns inactive objects.
Object* Runtime::FindById(int id) const {
  for (Object* o : order_)
    if (o->id_ == id && !o->destroyed_) return o;
  return nullptr;
}

Object* Runtime::Find(const std::string& name) const {
  for (Object* o : order_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o;
  return nullptr;
}

Object* Runtime::FindWithTag(const std::string& tag) const {
  for (Object* o : order_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o;
  return nullptr;
}

std::vector<Object*> Runtime::FindAllWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  for (Object* o : order_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o);
  return out;
}

// The flag goes on the root because UnloadScene looks at roots alone; the children survive with
// it.
void Runtime::DontDestroyOnLoad(Object* object) {
  while (object->parent_) object = object->parent_;
  object->persistent_ = true;
}

// Null and repeated calls do nothing, so an object enters the queue once by this route.
void Runtime::Destroy(Object* object) {
  if (!object || object->destroyed_) return;
  MarkDestroyed(object);
  destroyQueue_.push_back(object);
}

void Runtime::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  CancelInvokes(component, nullptr);
  StopRoutines(component, 0);
  component->destroyed_ = true;
  componentDestroyQueue_.push_back(component);
}

// Children are marked but not queued: DestroyNow on the root takes them along. Cancelling here is
// what stops their calls and routines before the end of the frame.
void Runtime::MarkDestroyed(Object* o) {
  o->destroyed_ = true;
  for (auto& c : o->components_) {
    CancelInvokes(c.get(), nullptr);
    StopRoutines(c.get(), 0);
  }
  for (Object* child : o->children_) MarkDestroyed(child);
}

void Runtime::DestroyNow(Object* o) {
  // Children go first, so their OnDestroy still finds the parent. The copy is needed because each
  // child erases itself from children_.
  for (Object* child : std::vector<Object*>(o->children_)) DestroyNow(child);
  for (auto& c : o->components_) {
    if (c->enabledCalled_) {
      // Cleared before the callback, so one OnEnable is answered by one OnDisable even if the
      // callback leads back here.
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    // A component that was never awakened gets no OnDestroy.
    if (c->awakened_) c->OnDestroy();
    c->destroyed_ = true;
  }
  for (System* s : systems_) s->OnObjectDestroyed(*o);
  std::erase_if(pendingAwake_, [o](Component* c) { return c->object_ == o; });
  if (o->parent_) std::erase(o->parent_->children_, o);
  o->children_.clear();
  // Looked up after the callbacks, since one that creates an object may grow slots_ and move its
  // elements.
  Slot& slot = slots_[o->ref_.index];
  // Invalidates every ObjectRef to this object before the slot is offered for reuse.
  slot.generation++;
  freeSlots_.push_back(o->ref_.index);
  std::erase(order_, o);
  slot.object.reset();
}

void Runtime::DestroyQueued() {
  // Components first: their objects may still be alive.
  auto comps = std::move(componentDestroyQueue_);
  componentDestroyQueue_.clear();
  for (Component* c : comps) {
    Object* o = c->object_;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    if (c->awakened_) c->OnDestroy();
    // Must precede the erase below, which deletes the component and would leave a dangling entry
    // in pendingAwake_.
    std::erase(pendingAwake_, c);
    std::erase_if(o->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  // Loops until empty because an OnDestroy may queue further objects; those are destroyed in the
  // same call.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Object* o : queue) {
      // A child queued with its parent is gone already when the parent goes first.
      bool alive = std::find(order_.begin(), order_.end(), o) != order_.end();
      if (alive) DestroyNow(o);
    }
  }
}

// Stops the component's routines but leaves its delayed calls in invokes_, so they still come due.
void Runtime::Deactivate(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  StopRoutines(c, 0);
}

Object* Runtime::Instantiate(const Template& tmpl, Vec3 position, float rotationDegrees, Object* parent) {
  if (!tmpl.build) {
    Log::Error("Instantiate: template '%s' has no builder", tmpl.name.c_str());
    return nullptr;
  }
  Scope scope(*this);
  Object* root = tmpl.build(*this);
  if (!root) return nullptr;
  root->name = tmpl.name + "(Clone)";
  // Parent, position and rotation are set before Awaken, so Awake and OnEnable see the object
  // already in place.
  if (parent) root->SetParent(parent, false);
  root->SetPosition(position);
  root->SetRotation(rotationDegrees);
  Awaken(root);
  return root;
}

void Runtime::RegisterTemplate(Template tmpl) {
  std::string name = tmpl.name;
  // Registering a name again replaces the earlier template, and with it the contents behind
  // pointers FindTemplate returned.
  templates_[name] = std::move(tmpl);
}

const Template* Runtime::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- awakening and passes

void Runtime::Awaken(Object* root) {
  // Index loop: Awake may create more components, which are awakened in the same flush.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i];
    if (!c) continue;
    Object* o = c->object_;
    if (o->destroyed_ || c->destroyed_) continue;
    // Skipped entries keep their place in the list, so a component on an inactive object is
    // awakened by a later call that finds it active.
    if (!o->activeInHierarchy_) continue;
    if (root && !o->IsDescendantOf(root)) continue;
    // Cleared before Awake runs, so a nested Awaken, as from Instantiate, cannot awaken this
    // component twice.
    pendingAwake_[i] = nullptr;
    c->awakened_ = true;
    c->Awake();
    // Everything is checked again because Awake may have disabled or destroyed the component, or
    // enabled it already.
    if (c->enabled_ && !c->destroyed_ && !o->destroyed_ && o->activeInHierarchy_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
  std::erase(pendingAwake_, nullptr);
}

void Runtime::Flush() {
  Scope scope(*this);
  Awaken(nullptr);
}

// The strict bornFrame_ test holds new components back: one with bornFrame_ 0 passes from the
// first Tick on, which raises frame_ to 1.
bool Runtime::Runnable(const Component* c) const {
  return c->awakened_ && c->enabled_ && !c->destroyed_ && c->bornFrame_ < frame_ && !c->object_->destroyed_ &&
         c->object_->activeInHierarchy_;
}

void Runtime::EnsureStarted(Component* c) {
  if (c->started_) return;
  // Set before the call, so Start runs once even if it leads back here.
  c->started_ = true;
  c->Start();
}

// Runs fn on every runnable component that existed when the pass began, in creation order. Objects and
// components added meanwhile wait for the next pass; removal happens only at the end of the frame, so the
// snapshot never holds a dangling pointer.
template <class Fn>
void Runtime::ForEachRunnable(uint8_t hook, Fn&& fn) {
  Awaken(nullptr);  // inside Tick, whose scope is held
  if (!(hooksToWalk_ & hook)) return;
  hooksToWalk_ = 0;  // joined again below; a component attached meanwhile sets every bit
  uint8_t joined = 0;
  size_t objects = order_.size();
  for (size_t i = 0; i < objects; ++i) {
    Object* o = order_[i];
    // An object whose components all leave this hook to the base is passed over without looking inside.
    if (!(o->hooksToWalk_ & hook)) {
      joined |= o->hooksToWalk_;
      continue;
    }
    size_t count = o->components_.size();
    uint8_t needed = 0;
    bool sawAll = true;
    for (size_t j = 0; j < count; ++j) {
      if (o->destroyed_ || !o->activeInHierarchy_ || j >= o->components_.size()) {
        sawAll = false;
        break;
      }
      Component* c = o->components_[j].get();
      if (c->awakened_ && c->enabled_ && !c->destroyed_ && c->bornFrame_ < frame_) {
        EnsureStarted(c);
        // Start may have disabled or destroyed it.
        if (Runnable(c) && !(c->baseHooks_ & hook)) fn(c);
      }
      needed |= static_cast<uint8_t>(c->started_ ? ~c->baseHooks_ & Component::kAllHooks : Component::kAllHooks);
    }
    // A component added meanwhile has set every bit already; keep them until a whole pass has seen it.
    if (sawAll && o->components_.size() == count) o->hooksToWalk_ = needed;
    joined |= o->hooksToWalk_;
  }
  hooksToWalk_ |= joined;
}

void Runtime::RunFixedSteps() {
  int steps = 0;
  while (fixedTime_ + kFixedDeltaTime <= time_ + 1e-9 && steps < kMaxFixedSteps) {
    fixedTime_ += kFixedDeltaTime;
    inFixed_ = true;
    ForEachRunnable(Component::kFixedUpdateHook, [](Component* c) { c->FixedUpdate(); });
    for (System* s : systems_) s->FixedStep(*this, kFixedDeltaTime);
    inFixed_ = false;
    ++steps;
  }
  // A long stall does not make the fixed clock run away behind game time.
  if (steps == kMaxFixedSteps && fixedTime_ + kFixedDeltaTime <= time_) fixedTime_ = time_;
}

void Runtime::AddInvoke(Component* c, const std::string& name, double delay, double interval) {
  if (!c->HasMethod(name)) {
    Log::Warn("Invoke: %s has no method '%s'", c->TypeName(), name.c_str());
    return;
  }
  if (c->destroyed_ || c->object_->destroyed_) return;
  // The sequence number breaks ties between equal due times and tells RunInvokes which calls were
  // added during its pass.
  invokes_.push_back({c, name, Time() + delay, interval, invokeSeq_++});
}

void Runtime::CancelInvokes(const Component* c, const std::string* name) {
  std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.target == c && (!name || p.method == *name); });
}

void Runtime::RunInvokes() {
  // Each call is taken out before it runs, so a cancel or a new invoke from inside a call is seen at once.
  // Calls added during this pass (repeats included) wait for the next frame.
  uint64_t firstNew = invokeSeq_;
  // Each round scans for the earliest due call afresh, because the call just run may have changed
  // invokes_.
  for (;;) {
    auto due = invokes_.end();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it)
      if (it->seq < firstNew && it->due <= time_ + 1e-9 && (due == invokes_.end() || it->due < due->due ||
                                       (it->due == due->due && it->seq < due->seq)))
        due = it;
    if (due == invokes_.end()) return;
    PendingInvoke call = *due;
    invokes_.erase(due);
    // The repeat is queued before the call so that a cancel from inside it also removes the
    // repeat. It counts from the due time, not from now: a call due at 1.0 with interval 0.5 that
    // runs at 1.03 is next due at 1.5. Interval 0 gives one call per frame.
    if (call.interval >= 0) invokes_.push_back({call.target, call.method, call.due + call.interval, call.interval,
                                                invokeSeq_++});
    call.target->CallMethod(call.method);
  }
}

// Returns 0 when the routine is refused. Real ids start at 1, which also leaves 0 free to mean all
// routines in StopRoutines.
RoutineId Runtime::AddRoutine(Component* c, Routine r) {
  if (!r.handle() || c->destroyed_ || c->object_->destroyed_ || !c->object_->activeInHierarchy_) return 0;
  Scope scope(*this);  // the routine runs up to its first wait now
  auto e = std::make_unique<RoutineEntry>();
  e->owner = c;
  e->id = nextRoutine_++;
  e->root = std::move(r);
  // The promise keeps a pointer into the entry, so entries are held by unique_ptr: their addresses
  // stay put when routines_ grows.
  e->root.handle().promise().state = &e->state;
  e->state.current = e->root.handle();
  RoutineEntry* raw = e.get();
  // Listed before its first run, so a StopRoutines call from inside the routine finds it.
  routines_.push_back(std::move(e));
  RoutineId id = raw->id;
  Resume(*raw);
  return id;
}

// Marks first and erases only while no routine is running; erasing in the middle of a resume would
// shift routines_ under the loop in RunRoutines.
void Runtime::StopRoutines(const Component* c, RoutineId id) {
  for (auto& e : routines_)
    if (e->owner == c && (id == 0 || e->id == id)) e->stopped = true;
  if (std::none_of(routines_.begin(), routines_.end(), [](auto& e) { return e->running; })) CompactRoutines();
}

void Runtime::Resume(RoutineEntry& e) {
  e.running = true;
  // Reset before resuming, since the routine records its next wait while it runs and a later reset
  // would wipe that out.
  e.state.wait = RoutineState::Wait::None;
  e.state.current.resume();
  e.running = false;
}

void Runtime::CompactRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
    // A running entry is kept even if stopped, because its own code is still using the Routine and
    // state it holds.
    return !e->running && (e->stopped || e->state.done);
  });
}

void Runtime::RunRoutines(bool endOfFrame) {
  inEndOfFrame_ = endOfFrame;
  // Routines started during this pass lie beyond count and are not looked at until the next one.
  size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || e.state.done) continue;
    using W = RoutineState::Wait;
    bool due = false;
    switch (e.state.wait) {
      // With frame 10 stored, an EndOfFrame wait is due in the closing pass of frame 10, and a
      // NextFrame wait in the ordinary pass of frame 11. A Seconds wait also takes at least one
      // frame, however short it is.
      case W::EndOfFrame: due = endOfFrame && e.state.frame <= frame_; break;
      case W::NextFrame: due = !endOfFrame && frame_ > e.state.frame; break;
      case W::Seconds: due = !endOfFrame && frame_ > e.state.frame && time_ + 1e-9 >= e.state.resumeAt; break;
      // The predicate comes last, so it is not called in the closing pass or in the frame the wait
      // began.
      case W::Until: due = !endOfFrame && frame_ > e.state.frame && e.state.until(); break;
      case W::None: break;
    }
    if (due) Resume(e);
  }
  inEndOfFrame_ = false;
  CompactRoutines();
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool Runtime::LoadScene(const std::string& name) {
  if (!scenes_.count(name)) {
    Log::Error("LoadScene: no scene named '%s'", name.c_str());
    return false;
  }
  // A second request in the same frame overwrites the first.
  pendingScene_ = name;
  return true;
}

// Destroys roots that are not persistent, children included, and at once, so a new scene's builder
// starts without them.
void Runtime::UnloadScene() {
  for (Object* o : std::vector<Object*>(order_))
    if (!o->parent_ && !o->persistent_ && !o->destroyed_) Destroy(o);
  DestroyQueued();
}

bool Runtime::LoadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("LoadScene: no scene named '%s'", name.c_str());
    return false;
  }
  Scope scope(*this);
  UnloadScene();
  timeScale = 1;  // a scene left while paused must not start paused
  sceneName_ = name;
  it->second(*this);
  Flush();
  for (System* s : systems_) s->OnSceneLoaded(*this);
  return true;
}

void Runtime::RunBootstrap() {
  if (!bootstrap_) return;
  Scope scope(*this);
  bootstrap_(*this);
  Flush();
}

// ---------------------------------------------------------------- the frame

void Runtime::Tick(float dt) {
  Scope scope(*this);
  ++frame_;
  unscaledDeltaTime_ = dt;
  unscaledTime_ += dt;
  deltaTime_ = dt * timeScale;
  time_ += deltaTime_;
  // A service first used during a phase (a click handler that plays a sound) joins from the next phase on, so
  // each phase walks a copy of the list.
  // 1. input
  // Over a snapshot: a handler may create a service on first use. The snapshot keeps its capacity.
  systemsSnapshot_.assign(systems_.begin(), systems_.end());
  for (System* s : systemsSnapshot_) s->BeginFrame(*this);
  // 2. fixed steps
  RunFixedSteps();
  // 3. update
  ForEachRunnable(Component::kUpdateHook, [](Component* c) { c->Update(); });
  // 4. delayed calls, then routines
  RunInvokes();
  RunRoutines(false);
  // 5. late update, end-of-frame routines, destruction, scene load
  ForEachRunnable(Component::kLateUpdateHook, [](Component* c) { c->LateUpdate(); });
  RunRoutines(true);
  DestroyQueued();
  if (!pendingScene_.empty()) {
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(next);
  }
  // 6. render
  systemsSnapshot_.assign(systems_.begin(), systems_.end());
  for (System* s : systemsSnapshot_) s->EndFrame(*this);
}

// services_ owns the system, serviceKeys_ serves lookups and systems_ gives the call order; the
// last two hold raw pointers.
void Runtime::AddSystem(std::unique_ptr<System> s, std::type_index type, const void* key) {
  System* raw = s.get();
  services_[type] = std::move(s);
  serviceKeys_.emplace_back(key, raw);
  systems_.push_back(raw);
  // The stable sort keeps creation order among equals: adding an Order() 0 system to 0 and 5
  // places it between them.
  std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) { return a->Order() < b->Order(); });
}

}  // namespace engine
