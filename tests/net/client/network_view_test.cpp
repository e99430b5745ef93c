// NetworkView, NetworkSystem and TurnTimer on two engine runtimes (two devices) against a live room server.
#include "net/client/network_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../room_test_support.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "net/client/network_system.h"
#include "net/client/turn_timer.h"
#include "net/client/view_stream.h"

namespace net::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// One MoveStriker call as a handler received it; by tells which component's handler that was.
struct Move {
  Vec2 velocity;
  Vec3 position;
  std::string by;
};

// Stands for the striker controller: remote methods, streamed state and the creation hook.
struct StrikerProbe : engine::Component, StreamObserver, NetworkCreationListener {
  CARROM_COMPONENT("StrikerProbe")
  std::vector<Move> moves;
  bool trigger = false;
  int createdBy = 0;
  // The view must already be on the object when this runs, so the Ball template adds it before the
  // probes. The template arguments are the types a call has to carry to reach the handler.
  void Awake() override {
    GetComponent<NetworkView>()->RegisterRpc<Vec2, Vec3, Quat>(
        this, "MoveStriker", [this](Vec2 v, Vec3 p, Quat) { moves.push_back({v, p, "striker"}); });
  }
  // One method serves both directions, so whatever is sent must be read back in the same order and
  // with the same types.
  void OnSerializeView(ViewStream& s) override {
    if (s.IsWriting())
      s.SendNext(trigger);
    else
      trigger = s.ReceiveNext<bool>();
  }
  // createdBy starts at 0, so a test that reads 1 knows both that the hook ran and that actor 1
  // was the creator.
  void OnNetworkInstantiate(NetworkView& view) override { createdBy = view.CreatorActor(); }
};

// A second component of the same object that answers the same call.
struct AnimatorProbe : engine::Component {
  CARROM_COMPONENT("AnimatorProbe")
  std::vector<Move> moves;
  // The name and types are the same as in StrikerProbe, so a single call should add one entry to
  // each component's list.
  void Awake() override {
    GetComponent<NetworkView>()->RegisterRpc<Vec2, Vec3, Quat>(
        this, "MoveStriker", [this](Vec2 v, Vec3 p, Quat) { moves.push_back({v, p, "animator"}); });
  }
};

// Receives BeginGame calls and the timer's turn events. It keeps a list of each instead of the
// latest value, so that a repeated report shows.
struct MatchProbe : engine::Component, TurnListener {
  CARROM_COMPONENT("MatchProbe")
  std::vector<int> begun, timeUps, firstPlayers;
  void Awake() override {
    GetComponent<NetworkView>()->RegisterRpc<int32_t>(this, "BeginGame",
                                                      [this](int32_t first) { firstPlayers.push_back(first); });
  }
  void OnTurnBegins(int turn) override { begun.push_back(turn); }
  void OnTurnTimeEnds(int turn) override { timeUps.push_back(turn); }
};

struct Device {
  // net refers to a service inside rt, so rt has to stay declared before it: members are
  // initialised in that order.
  explicit Device(ManualClock& clock) : net(rt.Service<NetworkSystem>()) {
    net.client().SetLocalClock(clock.Local());
    net.client().SetGameVersion("carrom_v1");
    // Both devices register the template under the same name, since each builds its own copy of a
    // created ball.
    rt.RegisterTemplate({"Ball", [](engine::Runtime& r) {
                           engine::Object* o = r.CreateObject("Ball");
                           o->AddComponent<NetworkView>();
                           o->AddComponent<StrikerProbe>();
                           o->AddComponent<AnimatorProbe>();
                           return o;
                         }});
    engine::Object* m = rt.CreateObject("GameManager");
    // The scene object is not created over the network. Both devices give its view the same fixed
    // id instead, so that calls on it find their counterpart.
    m->AddComponent<NetworkView>()->viewId = 1;
    match = m->AddComponent<MatchProbe>();
    timer = m->AddComponent<TurnTimer>();
    timer->listener = match;
    timer->turnDuration = 20;
    rt.Flush();
  }
  engine::Runtime rt;
  NetworkSystem& net;
  MatchProbe* match;
  TurnTimer* timer;
};

class NetworkViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // The server and both clients take their time from one ManualClock, so the timer test can move
    // all three by an exact amount.
    server = StartServer(1, clock.Server());
    ASSERT_TRUE(server);
    // The first device is in the room before the second starts to connect, which makes a actor 1
    // and the master, and b actor 2.
    for (Device* d : {&a, &b}) {
      RoomClient& c = d->net.client();
      bool connected = false, joined = false;
      c.callbacks.connectedToMaster = [&] { connected = true; };
      c.callbacks.joinedRoom = [&] { joined = true; };
      ASSERT_TRUE(c.Connect("127.0.0.1", server->Port()));
      ASSERT_TRUE(Frames([&] { return connected; }));
      ASSERT_TRUE(c.JoinOrCreateRoom("match", {}));
      ASSERT_TRUE(Frames([&] { return joined; }));
      // The callbacks hold references to connected and joined, which go out of scope at the end of
      // this pass, so they must be cleared here.
      c.callbacks.connectedToMaster = nullptr;
      c.callbacks.joinedRoom = nullptr;
    }
    // b being in the room does not mean that a has heard of it yet, so a's own count is awaited
    // too.
    ASSERT_TRUE(Frames([&] { return a.net.client().PlayerCount() == 2; }));
  }
  // Runs frames of 0.1 s on both devices until done() holds, within a bound.
  bool Frames(const std::function<bool()>& done) {
    // A condition that already holds costs no frame. Otherwise there are at most 3000 rounds, each
    // with a real pause of 1 ms for the live server to answer, while engine time moves on by 0.1
    // s.
    for (int i = 0; i < 3000 && !done(); ++i) {
      a.rt.Tick(0.1f);
      b.rt.Tick(0.1f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again so that a condition met by the very last tick still counts.
    return done();
  }
  // The copy carries the template's name with a suffix. The result is null until the creation has
  // arrived and after the ball is destroyed.
  static engine::Object* Ball(Device& d) { return d.rt.Find("Ball(Clone)"); }

  // Declared before the server and the devices that use it, so it is built first and destroyed
  // last.
  ManualClock clock;
  std::unique_ptr<RoomServer> server;
  Device a{clock}, b{clock};  // a is the master (actor 1)
};

TEST_F(NetworkViewTest, ACreationExistsAtOnceOnItsCreatorAndThenOnTheOther) {
  engine::Object* mine = a.net.Instantiate("Ball", {0, -1.741f, 0}, 180);
  ASSERT_TRUE(mine);
  auto* view = mine->GetComponent<NetworkView>();
  // The first view created by actor 1 is numbered from kViewIdsPerActor, which keeps it apart from
  // the scene view's id 1.
  EXPECT_EQ(view->viewId, kViewIdsPerActor + 1);
  EXPECT_TRUE(view->IsMine());
  EXPECT_EQ(mine->GetComponent<StrikerProbe>()->createdBy, 1);
  ASSERT_TRUE(Frames([&] { return Ball(b) != nullptr; }));
  engine::Object* copy = Ball(b);
  EXPECT_EQ(copy->GetComponent<NetworkView>()->viewId, view->viewId);
  EXPECT_FALSE(copy->GetComponent<NetworkView>()->IsMine());
  EXPECT_EQ(copy->GetComponent<StrikerProbe>()->createdBy, 1);
  EXPECT_NEAR(copy->Position().y, -1.741f, 1e-6);
  // 180 and -180 degrees are the same rotation, so only the size of the angle is compared.
  EXPECT_NEAR(std::fabs(copy->Rotation()), 180, 1e-3);
  EXPECT_FALSE(a.net.Instantiate("NoSuchTemplate", {}, 0));
}

TEST_F(NetworkViewTest, ACallRunsOnEveryComponentThatRegisteredItWhenItsTypesMatch) {
  engine::Object* mine = a.net.Instantiate("Ball", {}, 0);
  ASSERT_TRUE(Frames([&] { return Ball(b) != nullptr; }));
  auto* view = mine->GetComponent<NetworkView>();
  // Wrong types first: dropped on the receiver. The good call after it shows the bad one had arrived by then.
  ASSERT_TRUE(view->Rpc("MoveStriker", Target::Others, int32_t{1}, Vec3{}, Quat{}));
  ASSERT_TRUE(view->Rpc("MoveStriker", Target::All, Vec2{0.5f, 3}, Vec3{0.2f, -1.741f, 0}, Quat{}));
  EXPECT_EQ(mine->GetComponent<StrikerProbe>()->moves.size(), 1u);  // "all" ran here at once
  EXPECT_EQ(mine->GetComponent<AnimatorProbe>()->moves.size(), 1u);
  auto* striker = Ball(b)->GetComponent<StrikerProbe>();
  auto* animator = Ball(b)->GetComponent<AnimatorProbe>();
  // One call fills both lists, so waiting for the striker's is enough. A single entry in each then
  // shows that the call with the wrong types ran no handler.
  ASSERT_TRUE(Frames([&] { return !striker->moves.empty(); }));
  ASSERT_EQ(striker->moves.size(), 1u);
  ASSERT_EQ(animator->moves.size(), 1u);
  EXPECT_EQ(striker->moves[0].velocity, (Vec2{0.5f, 3}));
  EXPECT_EQ(animator->moves[0].position, (Vec3{0.2f, -1.741f, 0}));
}

TEST_F(NetworkViewTest, SceneViewCallsReachTheMaster) {
  auto* view = b.rt.Find("GameManager")->GetComponent<NetworkView>();
  // A scene view belongs to the master, so the same object is a's and not b's.
  EXPECT_FALSE(view->IsMine());
  EXPECT_TRUE(a.rt.Find("GameManager")->GetComponent<NetworkView>()->IsMine());
  ASSERT_TRUE(view->Rpc("BeginGame", Target::Master, int32_t{1}));
  ASSERT_TRUE(Frames([&] { return !a.match->firstPlayers.empty(); }));
  EXPECT_EQ(a.match->firstPlayers, std::vector<int>{1});
  // A call to the master does not run on the sender as well.
  EXPECT_TRUE(b.match->firstPlayers.empty());
}

TEST_F(NetworkViewTest, TheOwnerStreamsItsStateAndAHandOverTurnsTheStreamAround) {
  engine::Object* mine = a.net.Instantiate("Ball", {}, 0);
  ASSERT_TRUE(Frames([&] { return Ball(b) != nullptr; }));
  auto* there = Ball(b)->GetComponent<StrikerProbe>();
  mine->GetComponent<StrikerProbe>()->trigger = true;
  // b's copy starts with false and nothing on b sets it, so true can only have come through a's
  // stream.
  ASSERT_TRUE(Frames([&] { return there->trigger; }));

  auto* view = mine->GetComponent<NetworkView>();
  auto* viewThere = Ball(b)->GetComponent<NetworkView>();
  // Actor 2 is b, the second to join.
  ASSERT_TRUE(view->TransferOwnership(2));
  EXPECT_TRUE(view->IsMine());  // only the server's confirmation hands it over
  // Each device applies the confirmation when its own copy arrives, so the new owner may hear of it a frame
  // before the old one: wait for both.
  ASSERT_TRUE(Frames([&] { return viewThere->IsMine() && !view->IsMine(); }));
  // Both copies hold true by now. a's turns false only if b has begun to write and a to read.
  there->trigger = false;
  ASSERT_TRUE(Frames([&] { return !mine->GetComponent<StrikerProbe>()->trigger; }));
}

TEST_F(NetworkViewTest, ADestructionRemovesTheObjectEverywhere) {
  engine::Object* mine = a.net.Instantiate("Ball", {}, 0);
  ASSERT_TRUE(Frames([&] { return Ball(b) != nullptr; }));
  // Kept now, because the object cannot be asked for its id once it is destroyed.
  int32_t id = mine->GetComponent<NetworkView>()->viewId;
  EXPECT_FALSE(b.net.Destroy(Ball(b)));  // not b's to destroy
  ASSERT_TRUE(a.net.Destroy(mine));
  ASSERT_TRUE(Frames([&] { return !Ball(a) && !Ball(b); }));
  EXPECT_FALSE(a.net.FindView(id));
  EXPECT_FALSE(b.net.FindView(id));
}

TEST_F(NetworkViewTest, TurnTimerRunsTheSameClockOnBothDevicesAndReportsTimeUpOnce) {
  a.timer->BeginTurn();
  ASSERT_TRUE(Frames([&] { return a.timer->Turn() == 1 && b.timer->Turn() == 1; }));
  EXPECT_EQ(a.match->begun, std::vector<int>{1});
  EXPECT_EQ(b.match->begun, std::vector<int>{1});
  // The clock has not moved since the turn began. The frames run so far have not shortened it,
  // although each passed 0.1 s to Tick.
  EXPECT_FLOAT_EQ(b.timer->RemainingSecondsInTurn(), 20);
  // 19 of the 20 seconds go by, which leaves 1 on both devices. No frame runs in between, so the
  // remaining time is worked out from the clock when asked.
  clock.ms += 19000;
  EXPECT_FLOAT_EQ(a.timer->RemainingSecondsInTurn(), 1);
  EXPECT_FLOAT_EQ(b.timer->RemainingSecondsInTurn(), 1);
  clock.ms += 1000;
  // The full 20 seconds are now used up, but the event is awaited over frames on each device.
  ASSERT_TRUE(Frames([&] { return !a.match->timeUps.empty() && !b.match->timeUps.empty(); }));
  for (int i = 0; i < 30; ++i) a.rt.Tick(0.1f), b.rt.Tick(0.1f);  // more frames: still reported once
  EXPECT_EQ(a.match->timeUps, std::vector<int>{1});
  EXPECT_EQ(b.match->timeUps, std::vector<int>{1});

  // Any device may begin a turn, not just the master. The count goes on from 1 to 2 on a as well,
  // and its expired timer starts again at 20 seconds.
  b.timer->BeginTurn();
  ASSERT_TRUE(Frames([&] { return a.timer->Turn() == 2; }));
  EXPECT_FALSE(a.timer->IsOver());
  EXPECT_FLOAT_EQ(a.timer->RemainingSecondsInTurn(), 20);
}

}  // namespace
}  // namespace net::testing
