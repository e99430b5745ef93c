// The runtime's frame order and object lifecycle, where game code would go wrong if it slipped.
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shared list the hooks write to; its order is what the tests compare.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
};

// Writes a line for each hook it receives. The hooks use the journal without a null check, so it
// must be set before the object awakens.
class Recorder : public Component {
 public:
  CARROM_COMPONENT("Recorder")
  Journal* journal = nullptr;
  std::string tag;
  void Awake() override { journal->Add(tag + ".Awake"); }
  void OnEnable() override { journal->Add(tag + ".OnEnable"); }
  void Start() override { journal->Add(tag + ".Start"); }
  void FixedUpdate() override { journal->Add(tag + ".FixedUpdate"); }
  void Update() override { journal->Add(tag + ".Update"); }
  void LateUpdate() override { journal->Add(tag + ".LateUpdate"); }
  void OnDisable() override { journal->Add(tag + ".OnDisable"); }
  void OnDestroy() override { journal->Add(tag + ".OnDestroy"); }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  // The journal and tag can be set after AddComponent because Awake does not run inside it; it
  // waits for a flush, the end of a frame or an instantiation.
  Recorder* Spawn(const std::string& tag, Object* parent = nullptr) {
    Object* o = rt.CreateObject(tag, parent);
    auto* r = o->AddComponent<Recorder>();
    r->journal = &journal;
    r->tag = tag;
    return r;
  }
  Journal journal;  // outlives the runtime, whose teardown still reports to it
  Runtime rt;
};

TEST_F(RuntimeTest, FrameRunsFixedThenUpdateThenCallsThenRoutinesThenLate) {
  struct Probe : Recorder {
    Routine Loop() {
      for (;;) {
        co_await NextFrame();
        journal->Add("routine");
      }
    }
    void Start() override {
      RegisterMethod("Call", [this] { journal->Add("invoke"); });
      // The interval is far shorter than the 0.02 s frame, yet the expected journal holds a single
      // call: a repeating call runs at most once per frame here.
      InvokeRepeating("Call", 0, 0.001f);
      StartCoroutine(Loop());
    }
  };
  Object* o = rt.CreateObject("probe");
  auto* p = o->AddComponent<Probe>();
  p->journal = &journal;
  p->tag = "p";
  rt.Flush();
  rt.Tick(0.02f);  // Start runs; its routine and the repeating call begin
  // Dropping the first frame's lines leaves one steady frame to compare, without the start-up
  // hooks.
  journal.lines.clear();
  rt.Tick(0.02f);  // exactly one fixed step is due
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"p.FixedUpdate", "p.Update", "invoke", "routine", "p.LateUpdate"}));
}

// A child made in Update awakens before that frame ends, but gets no LateUpdate in it. In the next
// frame its Start comes before its first FixedUpdate and Update.
TEST_F(RuntimeTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    CARROM_COMPONENT("Spawner")
    Journal* journal;
    bool done = false;
    void Update() override {
      journal->Add("spawner.Update");
      // One child only, so the second frame's journal shows no further births.
      if (done) return;
      done = true;
      auto* r = runtime().CreateObject("child")->AddComponent<Recorder>();
      r->journal = journal;
      r->tag = "child";
    }
  };
  rt.CreateObject("spawner")->AddComponent<Spawner>()->journal = &journal;
  rt.Flush();
  rt.Tick(kFrame);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"spawner.Update", "child.Awake", "child.OnEnable"}));
  journal.lines.clear();
  rt.Tick(kFrame);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"child.Start", "child.FixedUpdate", "spawner.Update",
                                                     "child.Update", "child.LateUpdate"}));
}

// The frame's walks pass over objects whose components need no per-frame hook, and are not made at all when no
// object needs them; an object that gains such a component, even during a walk, must be walked again.
TEST_F(RuntimeTest, AComponentAddedToAnObjectWithoutPerFrameHooksIsStillUpdated) {
  struct Quiet : Component {
    CARROM_COMPONENT("Quiet")
  };
  struct Adder : Component {
    CARROM_COMPONENT("Adder")
    Journal* journal;
    Object* target;
    void Update() override {
      if (!target->GetComponent<Recorder>()) {
        auto* r = target->AddComponent<Recorder>();
        r->journal = journal;
        r->tag = "late";
      }
    }
  };
  Object* quiet = rt.CreateObject("quiet");
  quiet->AddComponent<Quiet>();
  rt.Flush();
  for (int i = 0; i < 3; ++i) rt.Tick(0.02f);  // the quiet object's hooks are found to be the base's
  Object* adder = rt.CreateObject("adder");
  auto* a = adder->AddComponent<Adder>();
  a->journal = &journal;
  a->target = quiet;
  rt.Flush();
  rt.Tick(0.02f);  // the adder runs after the quiet object in this walk and gives it a recorder
  journal.lines.clear();
  rt.Tick(0.02f);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(RuntimeTest, CancelledOrDestroyedCallsAndRoutinesNeverRun) {
  // The counts live outside the component, so the test can still read them after the object is
  // destroyed.
  struct Counts {
    int calls = 0, routineSteps = 0;
  };
  struct Timed : Component {
    CARROM_COMPONENT("Timed")
    Counts* counts;
    Routine Count() {
      for (;;) {
        co_await Seconds(0.1);
        ++counts->routineSteps;
      }
    }
    void Awake() override { RegisterMethod("Hit", [this] { ++counts->calls; }); }
  };
  Counts cancelledCounts, doomedCounts;
  auto* cancelled = rt.CreateObject("cancelled")->AddComponent<Timed>();
  cancelled->counts = &cancelledCounts;
  auto* doomed = rt.CreateObject("doomed")->AddComponent<Timed>();
  doomed->counts = &doomedCounts;
  rt.Flush();
  cancelled->Invoke("Hit", 0.5f);
  EXPECT_TRUE(cancelled->IsInvoking("Hit"));
  cancelled->CancelInvoke("Hit");
  EXPECT_FALSE(cancelled->IsInvoking("Hit"));
  doomed->Invoke("Hit", 0.5f);
  doomed->StartCoroutine(doomed->Count());
  for (int i = 0; i < 12; ++i) rt.Tick(kFrame);  // 0.2 s: the routine has stepped, the call is not yet due
  int stepsBefore = doomedCounts.routineSteps;
  EXPECT_GE(stepsBefore, 1);
  // Taken while the object still exists; the raw pointer must not be used once the object is
  // destroyed.
  ObjectRef ref = doomed->object()->Ref();
  rt.Destroy(doomed->object());
  EXPECT_FALSE(ref.Alive()) << "a destroyed object answers gone at once";
  // Another second takes the clock to about 1.2 s, well past the 0.5 s at which both calls would
  // have run.
  for (int i = 0; i < 60; ++i) rt.Tick(kFrame);
  EXPECT_EQ(cancelledCounts.calls, 0);
  EXPECT_EQ(doomedCounts.calls, 0);
  EXPECT_EQ(doomedCounts.routineSteps, stepsBefore);
  EXPECT_EQ(rt.Find("doomed"), nullptr);
}

// Update comes before the call phase, so an object destroyed there must lose a call that is due
// later in the same frame.
TEST_F(RuntimeTest, DestroyFromAnotherComponentStopsCallsDueInTheSameFrame) {
  struct Victim : Component {
    CARROM_COMPONENT("Victim")
    int* hits;
    void Awake() override { RegisterMethod("Hit", [this] { ++*hits; }); }
  };
  struct Killer : Component {
    CARROM_COMPONENT("Killer")
    Object* target;
    void Update() override {
      if (target) runtime().Destroy(target);
      // Cleared so that the next frame does not destroy the same object again through a stale
      // pointer.
      target = nullptr;
    }
  };
  int hits = 0;
  auto* v = rt.CreateObject("victim")->AddComponent<Victim>();
  v->hits = &hits;
  auto* k = rt.CreateObject("killer")->AddComponent<Killer>();
  // The field has no default value, and Update reads it from the first frame on.
  k->target = nullptr;
  rt.Flush();
  // 0.05 s is three frames of 1/60 s, which puts the call in the frame that destroys its owner.
  v->Invoke("Hit", 0.05f);
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  k->target = v->object();  // destroyed in frame 3's Update; the call falls due in frame 3's call phase
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  EXPECT_EQ(hits, 0);
}

// Marking the parent is enough to keep its child as well; the unmarked object goes with its scene.
TEST_F(RuntimeTest, SceneLoadKeepsOnlyPersistentObjects) {
  rt.RegisterScene("a", [this](Runtime&) {
    Spawn("plain");
    Recorder* keeper = Spawn("keeper");
    Spawn("keeperChild", keeper->object());
    rt.DontDestroyOnLoad(keeper->object());
  });
  rt.RegisterScene("b", [this](Runtime&) { Spawn("fresh"); });
  ASSERT_TRUE(rt.LoadSceneNow("a"));
  ObjectRef plain = rt.Find("plain")->Ref();
  ASSERT_TRUE(rt.LoadScene("b"));
  EXPECT_EQ(rt.SceneName(), "a") << "a load waits for the end of the frame";
  rt.Tick(kFrame);
  EXPECT_EQ(rt.SceneName(), "b");
  EXPECT_FALSE(plain.Alive());
  EXPECT_NE(rt.Find("keeper"), nullptr);
  EXPECT_NE(rt.Find("keeperChild"), nullptr);
  EXPECT_NE(rt.Find("fresh"), nullptr);
  // A name that was not registered is refused at once, without waiting for the end of the frame.
  EXPECT_FALSE(rt.LoadScene("missing"));
}

TEST_F(RuntimeTest, IterationNeitherSkipsNorRepeatsWhileObjectsComeAndGo) {
  // Every component destroys its right-hand neighbour and creates a new object each frame; each component that
  // existed at the start of the pass must run exactly once in it.
  struct Churn : Component {
    CARROM_COMPONENT("Churn")
    std::vector<int>* runs;
    int index;
    Object* neighbour = nullptr;
    void Update() override {
      (*runs)[index]++;
      // Only the first component is given a neighbour, so a single object is destroyed, while each
      // component that runs creates one.
      if (neighbour) runtime().Destroy(neighbour);
      runtime().CreateObject("newcomer");
    }
  };
  std::vector<int> runs(10, 0);
  std::vector<Churn*> all;
  for (int i = 0; i < 10; ++i) {
    auto* c = rt.CreateObject("churn" + std::to_string(i))->AddComponent<Churn>();
    c->runs = &runs;
    c->index = i;
    all.push_back(c);
  }
  all[0]->neighbour = all[1]->object();  // destroyed during the pass: still queued, must not run after
  rt.Flush();
  rt.Tick(kFrame);
  EXPECT_EQ(runs, (std::vector<int>{1, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
  // Nine of the ten originals survive, and the nine that ran made one newcomer each: 18 objects
  // without a tag.
  EXPECT_EQ(rt.FindAllWithTag("").size(), 9u + 9u);
}

TEST_F(RuntimeTest, RoutinesWaitAndNest) {
  struct Seq : Component {
    CARROM_COMPONENT("Seq")
    std::vector<std::string> log;
    bool flag = false;
    Routine Inner() {
      log.push_back("inner-start");
      co_await Seconds(0.5);
      // Converts the clock to a frame number, rounding to the nearest: 0.5 s becomes 30.
      log.push_back("inner-end@" + std::to_string(static_cast<int>(runtime().Time() * 60 + 0.5)));
    }
    Routine Outer() {
      log.push_back("outer-start");
      co_await Inner();
      co_await Until([this] { return flag; });
      log.push_back("until");
      co_await EndOfFrame();
      log.push_back("eof");
    }
  };
  auto* s = rt.CreateObject("seq")->AddComponent<Seq>();
  rt.Flush();
  s->StartCoroutine(s->Outer());
  // Starting a routine runs it straight away to its first wait, through the nested routine too,
  // before any tick.
  EXPECT_EQ(s->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  // Ten frames more than the inner wait needs, so the outer routine is by then held by the false
  // flag and logs nothing further.
  for (int i = 0; i < 40; ++i) rt.Tick(kFrame);
  EXPECT_EQ(s->log.back(), "inner-end@30");
  s->flag = true;
  rt.Tick(kFrame);
  EXPECT_EQ(s->log.back(), "eof") << "EndOfFrame resumes at the end of the same frame";
}

// While the object is inactive its routine takes no steps, even over two frames. Activating it
// again reports OnEnable at once, without a flush or tick.
TEST_F(RuntimeTest, DeactivationStopsRoutinesAndReactivationReenables) {
  struct Ticker : Recorder {
    int steps = 0;
    Routine Count() {
      for (;;) {
        co_await NextFrame();
        ++steps;
      }
    }
  };
  Object* o = rt.CreateObject("t");
  auto* t = o->AddComponent<Ticker>();
  t->journal = &journal;
  t->tag = "t";
  rt.Flush();
  t->StartCoroutine(t->Count());
  rt.Tick(kFrame);
  o->SetActive(false);
  int steps = t->steps;
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  EXPECT_EQ(t->steps, steps);
  o->SetActive(true);
  EXPECT_EQ(journal.lines.back(), "t.OnEnable");
}

// The copy takes its name from the template and not from the root built as "ignored". No flush is
// needed before its hooks run, so the builder itself has to set the journal.
TEST_F(RuntimeTest, InstantiateNamesTheCopyAndAwakensItAtOnce) {
  Template tmpl{"Puck", [this](Runtime& r) {
                  Object* root = r.CreateObject("ignored");
                  auto* rec = root->AddComponent<Recorder>();
                  rec->journal = &journal;
                  rec->tag = "copy";
                  r.CreateObject("child", root);
                  return root;
                }};
  Object* copy = rt.Instantiate(tmpl, {1, 2, 0}, 90);
  EXPECT_EQ(copy->name, "Puck(Clone)");
  EXPECT_EQ(copy->Position(), Vec3(1, 2, 0));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"copy.Awake", "copy.OnEnable"}));
  // The child has no rotation of its own, so the 90 degrees come from the root's placement.
  EXPECT_NEAR(copy->GetChild(0)->Rotation(), 90, 1e-4);
}

// The persistent object is torn down too, after the scene's one, and each is disabled before it is
// destroyed. The journal is declared outside the block so that it survives the runtime.
TEST(RuntimeTeardown, EveryObjectHearsItsDestructionWhenTheRuntimeEnds) {
  Journal journal;
  {
    Runtime rt;
    for (const char* tag : {"scene", "keeper"}) {
      auto* r = rt.CreateObject(tag)->AddComponent<Recorder>();
      r->journal = &journal;
      r->tag = tag;
    }
    rt.DontDestroyOnLoad(rt.Find("keeper"));
    rt.Flush();
    journal.lines.clear();
  }
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"scene.OnDisable", "scene.OnDestroy", "keeper.OnDisable",
                                                     "keeper.OnDestroy"}));
}

TEST_F(RuntimeTest, ObjectRefOutlivesItsObjectAndSlotReuse) {
  Object* a = rt.CreateObject("a");
  ObjectRef ref = a->Ref();
  rt.Destroy(a);
  // Lets a frame pass after the destruction, so that the slot can be free for the next object.
  rt.Tick(kFrame);
  Object* b = rt.CreateObject("b");  // may take the freed slot
  Runtime::Scope scope(rt);  // a reference resolves in the current runtime
  // The old reference must answer null and never the new object, even if both used the same slot.
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(b->Ref().Get(), b);
}

TEST_F(RuntimeTest, WorldTransformFollowsParents) {
  Object* parent = rt.CreateObject("parent");
  parent->transform.localPosition = {1, 0, 0};
  parent->transform.localRotation = 90;
  parent->transform.localScale = {2, 2, 1};
  Object* child = rt.CreateObject("child", parent);
  child->transform.localPosition = {1, 0, 0};
  // Scale, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
  // and moves by the parent's (1, 0) to (1, 2).
  Vec3 p = child->Position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // The way back: world (0, 0) is (-1, 0) from the parent, (0, 1) once turned back and (0, 0.5)
  // locally after halving.
  child->SetPosition({0, 0, 0});
  Vec3 back = child->Position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
}

// Records which runtime was current in each hook; its Update may tick another runtime inside this frame.
class CurrentProbe : public Component {
 public:
  CARROM_COMPONENT("CurrentProbe")
  Journal* journal = nullptr;
  const std::map<const Runtime*, std::string>* names = nullptr;
  Runtime* nested = nullptr;
  void Awake() override { Note("Awake"); }
  void Update() override {
    // The nested tick comes before the note, so the note shows whether the outer runtime is
    // current again afterwards.
    if (nested) nested->Tick(kFrame);
    Note("Update");
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& hook) {
    // With no current runtime the lookup finds no entry and the line says "none".
    auto it = names->find(Runtime::Current());
    journal->Add(hook + " in " + (it == names->end() ? "none" : it->second));
  }
};

TEST(RuntimeScope, GameCodeRunsWithItsOwnRuntimeCurrentAndThePreviousOneComesBack) {
  Journal journal;
  // Declared before the outer runtime, like the journal, because its teardown at the end of the
  // test still calls OnDestroy, which reads both.
  std::map<const Runtime*, std::string> names;
  Runtime outer;
  names[&outer] = "outer";
  auto* outerProbe = outer.CreateObject("outer")->AddComponent<CurrentProbe>();
  outerProbe->journal = &journal;
  outerProbe->names = &names;
  {
    Runtime inner;
    names[&inner] = "inner";
    auto* innerProbe = inner.CreateObject("inner")->AddComponent<CurrentProbe>();
    innerProbe->journal = &journal;
    innerProbe->names = &names;
    outerProbe->nested = &inner;
    // The flush order sets the order of the two Awake lines. Each hook sees its own runtime,
    // although the test itself has none current.
    inner.Flush();
    outer.Flush();
    EXPECT_EQ(Runtime::Current(), nullptr);
    outer.Tick(kFrame);
    EXPECT_EQ(Runtime::Current(), nullptr);
    outerProbe->nested = nullptr;
  }
  // The inner runtime has ended with its block, hence its OnDestroy line; the outer one is still
  // alive here and has not reported its own.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"Awake in inner", "Awake in outer", "Update in inner",
                                                     "Update in outer", "OnDestroy in inner"}));
  EXPECT_EQ(Runtime::Current(), nullptr);
}

}  // namespace
}  // namespace engine
