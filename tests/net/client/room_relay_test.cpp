// Relayed traffic through a live RoomServer: call targets, events, networked creation, ownership, streaming, and
// the server's refusals of what a client has no right to send.
#include <gtest/gtest.h>

#include "../room_test_support.h"
#include "net/protocol/limits.h"

namespace net::testing {
namespace {

constexpr int32_t kMatchView = 1;  // a scene view, present on every device

class RoomRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = StartServer();
    ASSERT_TRUE(server);
    ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b, &c}));
    // Each join completes before the next begins, so the actor numbers are certain and `a`, who
    // creates the room, is its master.
    for (Recorder* r : {&a, &b, &c}) ASSERT_TRUE(Join(*r, [](RoomClient& x) { return x.JoinOrCreateRoom("r", {}); }));
    // Without this wait a test could start while arrivals are still on their way. `a` sees two
    // players come after it, `b` sees one.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.entered.size() == 2 && b.entered.size() == 1; }));
  }
  // Waits until `marker` (a call "Marker" to all from `from`) reached everyone: anything `from` sent earlier on the
  // reliable channel has then been delivered or dropped.
  bool Settle(Recorder& from) {
    // The sender runs its own "all" call at once, so the wait is really for the other two. Markers
    // are counted from the start of `rpcs`, so one left from an earlier call would end the wait
    // too soon; clear the lists before settling again.
    from.client.SendRpc(kMatchView, "Marker", Target::All, {});
    auto got = [](Recorder& r) {
      return std::count_if(r.rpcs.begin(), r.rpcs.end(), [](const Rpc& m) { return m.method == "Marker"; });
    };
    return PumpUntil({&a, &b, &c}, [&] { return got(a) > 0 && got(b) > 0 && got(c) > 0; });
  }
  // Leaves out the markers of Settle, so that the counts cover only the calls a test made itself.
  static std::vector<std::string> Methods(const Recorder& r) {
    std::vector<std::string> out;
    for (const Rpc& m : r.rpcs)
      if (m.method != "Marker") out.push_back(m.method);
    return out;
  }
  std::unique_ptr<RoomServer> server;
  Recorder a, b, c;  // actors 1 (master), 2, 3
};

TEST_F(RoomRelayTest, CallsReachTheirTargetsStampedWithTheSender) {
  struct Case {
    Target target;
    int32_t targetActor;
    // How often the call must run on each client when `b`, actor 2, sends it. For Others that is
    // {1, 0, 1}: everyone but `b`.
    size_t runsOn[3];  // a, b (the sender), c
  };
  const Case cases[] = {{Target::All, 0, {1, 1, 1}},
                        {Target::Others, 0, {1, 0, 1}},
                        {Target::Master, 0, {1, 0, 0}},
                        {Target::Player, 3, {0, 0, 1}},
                        {Target::Player, 2, {0, 1, 0}}};
  const ValueList args{int32_t{7}, Vec3f{0, 1.741f, 0}};
  for (const Case& k : cases) {
    // Removes the last round's calls and also its marker, which would otherwise let Settle return
    // before this round's call has arrived.
    for (Recorder* r : {&a, &b, &c}) r->rpcs.clear();
    ASSERT_TRUE(b.client.SendRpc(kMatchView, "Call", k.target, args, k.targetActor));
    // "all" and a call to oneself run on the sender at once, before any network traffic.
    EXPECT_EQ(Methods(b).size(), k.runsOn[1]);
    ASSERT_TRUE(Settle(b));
    Recorder* all[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Methods(*all[i]).size(), k.runsOn[i]) << "target " << int(k.target) << " receiver " << i;
      for (const Rpc& m : all[i]->rpcs) {
        // Holds for the markers too, since `b` sends them as well.
        EXPECT_EQ(m.sender, 2);
        if (m.method == "Call") {
          EXPECT_EQ(m.args, args);
        }
      }
    }
  }
}

TEST_F(RoomRelayTest, EventsGoReliablyOrNotToTheirReceivers) {
  // The content is a list within a list, and the last check of this test expects it to arrive with
  // that nesting intact.
  ASSERT_TRUE(a.client.RaiseEvent(101, {ValueList{Vec3f{0.5f, -1.741f, 0}}}, Target::Others, false));
  ASSERT_TRUE(a.client.RaiseEvent(7, {"hi"}, Target::All, true));
  // `b` and `c` receive both events, while `a` receives only the second, because Others leaves out
  // the sender.
  ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return b.events.size() == 2 && c.events.size() == 2; }));
  EXPECT_EQ(a.events.size(), 1u);  // its own "all" event only
  EXPECT_EQ(b.events[0].code, 101);
  EXPECT_FALSE(b.events[0].reliable);
  EXPECT_EQ(b.events[0].sender, 1);
  EXPECT_EQ(b.events[0].content, (ValueList{ValueList{Vec3f{0.5f, -1.741f, 0}}}));
}

TEST_F(RoomRelayTest, CreationsAndOwnershipAreReplayedToALateJoiner) {
  std::optional<int32_t> piece = a.client.Instantiate("White", {0.1f, 0.2f, 0}, {});
  std::optional<int32_t> ball = b.client.Instantiate("Ball", {0, 1.741f, 0}, {0, 0, 1, 0});
  ASSERT_TRUE(piece && ball);
  // Each actor numbers its creations within a range of its own, beginning one past actor *
  // kViewIdsPerActor. Two clients can therefore create at the same moment without choosing the
  // same id.
  EXPECT_EQ(*piece, 1 * kViewIdsPerActor + 1);
  EXPECT_EQ(*ball, 2 * kViewIdsPerActor + 1);
  ASSERT_EQ(a.instantiated.size(), 1u);  // its own creation exists at once
  ASSERT_TRUE(a.client.TransferOwnership(*piece, 2));
  // `b` must hear of its new ownership and `c` of both creations before the late client joins, so
  // that the server has surely handled all of it.
  ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return b.owners.size() == 1 && c.instantiated.size() == 2; }));
  EXPECT_EQ(b.client.OwnerOf(*piece), 2);

  Recorder late;
  ASSERT_TRUE(ConnectAll(server->Port(), {&late}));
  ASSERT_TRUE(Join(late, [](RoomClient& x) { return x.JoinRoom("r"); }));
  ASSERT_TRUE(PumpUntil({&late}, [&] { return late.instantiated.size() == 2; }));
  EXPECT_EQ(late.instantiated[0].templateName, "White");
  // Actor 1 created this piece, but the replay gives the owner at the time of joining, which is 2
  // since the transfer.
  EXPECT_EQ(late.instantiated[0].owner, 2);
  EXPECT_EQ(late.instantiated[0].position, (Vec3f{0.1f, 0.2f, 0}));
  EXPECT_EQ(late.instantiated[1].rotation, (Quat{0, 0, 1, 0}));
  EXPECT_EQ(late.client.OwnerOf(*ball), 2);

  // The right to destroy follows the ownership: `b` did not create this piece, but it owns it now.
  ASSERT_TRUE(b.client.Destroy(*piece));
  ASSERT_TRUE(PumpUntil({&a, &b, &late}, [&] { return !a.destroyed.empty() && !late.destroyed.empty(); }));
  // 0 stands for no owner, which is the answer for a view that no longer exists.
  EXPECT_EQ(a.client.OwnerOf(*piece), 0);
}

TEST_F(RoomRelayTest, OnlyTheOwnerMayStreamDestroyOrHandOn) {
  QuietLog quiet;
  std::optional<int32_t> ball = b.client.Instantiate("Ball", {}, {});
  ASSERT_TRUE(ball);
  ASSERT_TRUE(PumpUntil({&b, &c}, [&] { return c.instantiated.size() == 1; }));
  // The client library lets these three attempts go out, so it is the server that has to refuse
  // them, with one refusal for each.
  ASSERT_TRUE(c.client.TransferOwnership(*ball, 3));
  ASSERT_TRUE(c.client.SendRaw(Destroy{3, *ball}));
  ASSERT_TRUE(c.client.SendStream({{*ball, {int32_t{1}}}}));
  ASSERT_TRUE(PumpUntil({&c}, [&] { return c.refusals.size() == 3; }));
  for (const Refused& r : c.refusals) EXPECT_EQ(r.refusal, Refusal::NotOwner);
  // An empty list proves something only once a later message from `c` has arrived. After the
  // marker, a relayed transfer or destruction would already have reached `b`.
  ASSERT_TRUE(Settle(c));
  EXPECT_TRUE(b.owners.empty());
  EXPECT_TRUE(b.destroyed.empty());
  EXPECT_EQ(b.client.OwnerOf(*ball), 2);

  // The same kind of stream goes through when the owner sends it, so the refusal above was about
  // ownership and not about the content.
  ASSERT_TRUE(b.client.SendStream({{*ball, {int32_t{1}, false}}}));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !a.streams.empty(); }));
  // `first` is the actor who sent the stream, `second` the state of one view.
  EXPECT_EQ(a.streams[0].first, 2);
  EXPECT_EQ(a.streams[0].second.values, (ValueList{int32_t{1}, false}));
}

TEST_F(RoomRelayTest, ASpoofedSenderIsRefusedAndNothingIsRelayed) {
  QuietLog quiet;
  // `c` is actor 3, but this message names actor 1 as its sender; the next two name 2 and 1.
  // SendRaw lets the test write that field itself.
  ASSERT_TRUE(c.client.SendRaw(Rpc{1, kMatchView, "GameOver", Target::All, 0, {int32_t{3}}}));
  ASSERT_TRUE(c.client.SendRaw(Event{2, 101, Target::Others, true, {}}));
  ASSERT_TRUE(c.client.SendRaw(Instantiate{1, {1500, 1, "Red", {}, {}}}));
  // The sender is true this time, so only the id is left to object to, and the code is ViewIdTaken
  // instead of SpoofedSender.
  ASSERT_TRUE(c.client.SendRaw(Instantiate{3, {1501, 3, "Red", {}, {}}}));  // an id of actor 1's range
  ASSERT_TRUE(PumpUntil({&c}, [&] { return c.refusals.size() == 4; }));
  EXPECT_EQ(c.refusals[0].refusal, Refusal::SpoofedSender);
  EXPECT_EQ(c.refusals[1].refusal, Refusal::SpoofedSender);
  EXPECT_EQ(c.refusals[2].refusal, Refusal::SpoofedSender);
  EXPECT_EQ(c.refusals[3].refusal, Refusal::ViewIdTaken);
  ASSERT_TRUE(Settle(c));
  EXPECT_TRUE(Methods(a).empty());
  EXPECT_TRUE(b.events.empty());
  EXPECT_TRUE(a.instantiated.empty());
}

TEST_F(RoomRelayTest, SizeRateAndTargetLimitsAreRefusedClearly) {
  QuietLog quiet;
  // The room holds actors 1 to 3, so 9 is nobody. The next call has a valid target but names a
  // view that does not exist.
  ASSERT_TRUE(c.client.SendRaw(Rpc{3, kMatchView, "Call", Target::Player, 9, {}}));
  ASSERT_TRUE(c.client.SendRaw(Rpc{3, 4242, "Call", Target::All, 0, {}}));
  ASSERT_TRUE(PumpUntil({&c}, [&] { return c.refusals.size() == 2; }));
  EXPECT_EQ(c.refusals[0].refusal, Refusal::NoSuchPlayer);
  EXPECT_EQ(c.refusals[1].refusal, Refusal::NoSuchView);

  // The check below reads the first entry, which would otherwise still be NoSuchPlayer.
  c.refusals.clear();
  // Sent in one go with no pumping between, so the messages past the burst find the allowance used
  // up. Clock pings count towards it like other messages.
  for (int i = 0; i < static_cast<int>(kMessageBurst) + 20; ++i) c.client.SendRaw(ClockPing{0});
  ASSERT_TRUE(PumpUntil({&c}, [&] { return !c.refusals.empty(); }));
  EXPECT_EQ(c.refusals[0].refusal, Refusal::RateLimited);

  // A message over the limit is never sent by the client library. ENet on the server refuses its first fragment,
  // so nothing of it is held or relayed, and the sender's link stalls until it gives up.
  Recorder big;
  big.client.SetSettings({1, 300});
  ASSERT_TRUE(ConnectAll(server->Port(), {&big}));
  ASSERT_TRUE(Join(big, [](RoomClient& x) { return x.JoinRoom("r"); }));
  // The list and each string stay within their own limits; only the sum of them makes the message
  // too large.
  ValueList args(kMaxListItems - 1, Value(std::string(kMaxStringBytes / 8, 'x')));
  EXPECT_FALSE(big.client.SendRpc(kMatchView, "Big", Target::All, args));
  // `big` is the fourth to join, so 4 is its true actor number and the sender field gives no
  // reason for a refusal.
  ASSERT_TRUE(big.client.SendRaw(Rpc{4, kMatchView, "Big", Target::All, 0, args}));
  ASSERT_TRUE(PumpUntil({&big, &a}, [&] { return !big.disconnects.empty(); }));
  EXPECT_EQ(big.disconnects[0], DisconnectCause::Timeout);
  EXPECT_TRUE(big.refusals.empty());
  EXPECT_TRUE(Methods(a).empty());
}

TEST_F(RoomRelayTest, ShardsRedirectAClientToTheShardOfItsRoom) {
  // A second server next to the fixture's own, which runs on alone and plays no part here.
  auto sharded = StartServer(3);
  ASSERT_TRUE(sharded);
  Recorder x, y, z;
  ASSERT_TRUE(ConnectAll(sharded->Port(), {&x, &y, &z}));
  ASSERT_TRUE(Join(x, [](RoomClient& r) { return r.CreateRoom("far", {}); }));
  ASSERT_TRUE(Join(y, [](RoomClient& r) { return r.JoinRoom("far"); }));
  // The search is not confined to the shard that `z` entered: the only room is "far", and `z` has
  // to end up there wherever it connected.
  ASSERT_TRUE(Join(z, [](RoomClient& r) { return r.JoinRandomRoom(0); }));
  EXPECT_EQ(z.client.RoomName(), "far");
  ASSERT_TRUE(y.client.SendRpc(kMatchView, "Hello", Target::Others, {}));
  ASSERT_TRUE(PumpUntil({&x, &y, &z}, [&] { return x.rpcs.size() == 1 && z.rpcs.size() == 1; }));
  EXPECT_EQ(x.connected + y.connected + z.connected, 3);  // a redirect is not a new connection to the game
}

}  // namespace
}  // namespace net::testing
