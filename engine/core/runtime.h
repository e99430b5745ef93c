#pragma once
// The game runtime: owns every object, the scene registry, game time, delayed calls and frame routines, and the
// services (physics, input, rendering, audio, the game's persistent managers). Several runtimes may live in one
// process (two devices of an online match in one test). A runtime is current (Runtime::Current()) only while it
// runs game code: a Scope guard in Tick, scene loads, the bootstrap, Flush, Instantiate, a routine's first run and
// the teardown sets it and restores the previous one after, so the static accessors that game code reads
// (Input::Get(), Camera::main(), ObjectRef::Get(), Random, PreferenceStore::Current(), the managers'
// getInstance()) answer the runtime running now. Code that calls them between frames (a test reading a manager)
// holds a Scope itself.
//
// Frame order of Tick(dt) — the one place it is defined:
//   1. input is sampled (services' BeginFrame);
//   2. for each fixed step due (at most kMaxFixedSteps): FixedUpdate on every active, enabled component, then the
//      services' FixedStep (the Box2D step, then its buffered events are dispatched);
//   3. Update on every active, enabled component (Start first, once, where due);
//   4. due delayed calls (in due order), then frame routines;
//   5. LateUpdate, routines waiting for EndOfFrame, queued destructions, a pending scene load;
//   6. services' EndFrame (rendering; headless runs render only when a screenshot is due).
// New components are awakened (Awake, then OnEnable) at the start of each pass, at the end of a scene builder and
// at the end of Instantiate. A component created during frame F first runs (Start, updates) in frame F+1. Destroy takes effect at
// the end of the frame, but a destroyed object's delayed calls and routines stop at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/core/template.h"

namespace engine {

using SceneBuilder = std::function<void(Runtime&)>;

class Runtime {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int kMaxFixedSteps = 4;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // The runtime running game code now; nullptr between frames when no Scope is held.
  static Runtime* Current();
  // Makes a runtime current for its lifetime and restores the previous one after; scopes nest.
  class Scope {
   public:
    explicit Scope(Runtime& runtime);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Runtime* previous_;
  };

  // --- objects
  Object* CreateObject(std::string name, Object* parent = nullptr);
  void Destroy(Object* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(Object* object);  // marks its root
  Object* Resolve(ObjectRef ref) const;
  Object* FindById(int id) const;
  Object* Find(const std::string& name) const;  // first active object of that name
  Object* FindWithTag(const std::string& tag) const;
  std::vector<Object*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Object* o : order_)
      if (!o->destroyed_ && o->activeInHierarchy_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Object* o : order_)
      if (!o->destroyed_ && o->activeInHierarchy_)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  const std::vector<Object*>& Objects() const { return order_; }  // creation order, includes queued ones

  // Builds a copy of the template, names it "<name>(Clone)", places it and awakens it before returning.
  Object* Instantiate(const Template& tmpl, Vec3 position, float rotationDegrees = 0, Object* parent = nullptr);
  void RegisterTemplate(Template tmpl);
  const Template* FindTemplate(const std::string& name) const;

  // --- scenes
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  std::vector<std::string> SceneNames() const {  // in name order
    std::vector<std::string> names;
    for (auto& entry : scenes_) names.push_back(entry.first);
    return names;
  }
  // Takes effect at the end of the frame; an unknown name is logged and ignored (returns false).
  bool LoadScene(const std::string& name);
  // Loads at once (start-up, tests). Runs the builder and awakens what it made.
  bool LoadSceneNow(const std::string& name);
  const std::string& SceneName() const { return sceneName_; }
  // Runs before the first scene: creates the objects that survive scene loads.
  void SetBootstrap(SceneBuilder bootstrap) { bootstrap_ = std::move(bootstrap); }
  void RunBootstrap();

  // --- time (inside FixedUpdate and physics callbacks, Time() is the fixed clock and DeltaTime() the fixed step)
  double Time() const { return inFixed_ ? fixedTime_ : time_; }
  float DeltaTime() const { return inFixed_ ? kFixedDeltaTime : deltaTime_; }
  // Real time of the frames, paused or not: what scripts, recordings and --run-for count in.
  double UnscaledTime() const { return unscaledTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game time runs at this rate of real time; 0 pauses the play (physics, glides, delayed calls and routines
  // stand still, Update still runs with a zero frame so the UI answers). A scene load sets it back to 1.
  float timeScale = 1;
  double FixedTime() const { return fixedTime_; }
  int64_t Frame() const { return frame_; }
  // The state of this runtime's random source (engine::Random draws from the current runtime's); a new runtime
  // starts from the process source, so a seed set before it is created holds for it.
  uint64_t& RandomState() { return randomState_; }

  // --- the frame
  void Tick(float dt);
  void Flush();  // awakens every pending component whose object is active
  bool quitRequested = false;

  // --- services
  template <class T>
  T& Service() {
    if (System* found = Lookup(&kServiceKey<T>)) return static_cast<T&>(*found);
    auto s = std::make_unique<T>(*this);
    T* raw = s.get();
    AddSystem(std::move(s), typeid(T), &kServiceKey<T>);
    return *raw;
  }
  void ReportServices(nlohmann::json& doc) const {
    for (System* s : systems_) s->Report(doc);
  }
  template <class T>
  T* FindService() const {
    return static_cast<T*>(Lookup(&kServiceKey<T>));
  }

  // --- delayed calls and routines (used by Component)
  struct PendingInvoke {
    Component* target;
    std::string method;
    double due;
    double interval;  // < 0: once
    uint64_t seq;
  };
  const std::vector<PendingInvoke>& PendingInvokes() const { return invokes_; }
  bool InEndOfFramePhase() const { return inEndOfFrame_; }

 private:
  friend class Object;
  friend class Component;
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 0;
  };
  struct RoutineEntry {
    Component* owner;
    RoutineId id;
    Routine root;
    RoutineState state;
    bool running = false;
    bool stopped = false;
  };

  // One address per service type: the lookup compares pointers, not type names (the accessors that game code
  // calls every frame, Input::Get() and the managers' getInstance(), go through it).
  template <class T>
  static constexpr char kServiceKey = 0;
  System* Lookup(const void* key) const {
    for (const auto& [k, s] : serviceKeys_)
      if (k == key) return s;
    return nullptr;
  }
  void AddSystem(std::unique_ptr<System> s, std::type_index type, const void* key);
  void Awaken(Object* root);  // nullptr: every pending component
  bool Runnable(const Component* c) const;
  void EnsureStarted(Component* c);
  template <class Fn>
  void ForEachRunnable(uint8_t hook, Fn&& fn);
  void RunFixedSteps();
  void RunInvokes();
  void RunRoutines(bool endOfFrame);
  void Resume(RoutineEntry& e);
  void CompactRoutines();
  void DestroyQueued();
  void DestroyNow(Object* o);
  void MarkDestroyed(Object* o);
  void UnloadScene();
  void Deactivate(Component* c);

  void AddInvoke(Component* c, const std::string& name, double delay, double interval);
  void CancelInvokes(const Component* c, const std::string* name);
  RoutineId AddRoutine(Component* c, Routine r);
  void StopRoutines(const Component* c, RoutineId id);  // id 0: all of them

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Object*> order_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> componentDestroyQueue_;
  int nextId_ = 1;
  // The per-frame hooks some object may still need (every object's own set, joined): a hook none needs is not
  // walked at all. A component attached sets them all again.
  uint8_t hooksToWalk_ = Component::kAllHooks;

  std::map<std::string, SceneBuilder> scenes_;
  std::map<std::string, Template> templates_;
  SceneBuilder bootstrap_;
  std::string sceneName_;
  std::string pendingScene_;

  double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  int64_t frame_ = 0;
  uint64_t randomState_;
  bool inFixed_ = false;
  bool inEndOfFrame_ = false;

  std::vector<PendingInvoke> invokes_;
  uint64_t invokeSeq_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineId nextRoutine_ = 1;

  std::map<std::type_index, std::unique_ptr<System>> services_;
  std::vector<std::pair<const void*, System*>> serviceKeys_;
  std::vector<System*> systems_;  // sorted by Order()
  std::vector<System*> systemsSnapshot_;
};

}  // namespace engine
