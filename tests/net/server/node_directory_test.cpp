// Three `carrom-rooms` nodes sharing one real redis-server on loopback: players who enter at different nodes meet,
// a node that dies takes only its own rooms with it, and a Redis that goes away and comes back stops nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "tests/net/room_cluster.h"
#include "tests/net/room_test_support.h"
#include "tests/net/ws_test_client.h"

namespace net::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const RoomOptions kPrivate{.maxPlayers = 2, .visible = false, .open = true, .emptyRoomTtlMs = 120000};

// Services the clients until done() holds or `limit` has passed; returns done().
bool PumpFor(std::initializer_list<Recorder*> clients, Clock::duration limit, const std::function<bool()>& done) {
  for (auto end = Clock::now() + limit; !done() && Clock::now() < end;) {
    for (Recorder* r : clients) r->client.Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

bool JoinThrough(Recorder& r, uint16_t port, const std::function<bool(RoomClient&)>& op) {
  return ConnectAll(port, {&r}) && Join(r, op);
}

// One call from `from` reaches `to` through their room.
bool Talks(Recorder& from, Recorder& to) {
  size_t before = to.rpcs.size();
  return from.client.SendRpc(1, "Ping", Target::Others, {}) &&
         PumpUntil({&from, &to}, [&] { return to.rpcs.size() > before; });
}

class NodeDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("nodes_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    redis = std::make_unique<RedisProcess>(dir);
    ASSERT_TRUE(redis->Start()) << "redis-server did not start (scripts/setup installs it)";
    for (int i = 0; i < 3; ++i) {
      nodes.push_back(std::make_unique<RoomNode>(dir / ("node" + std::to_string(i + 1) + ".log")));
      // With their WebSocket sides open, which change nothing for the ENet players.
      ASSERT_TRUE(nodes.back()->Start(redis->Url(), 2, true)) << nodes.back()->Log();
    }
  }
  void TearDown() override {
    nodes.clear();
    redis.reset();
    if (!HasFailure()) fs::remove_all(dir);
  }
  RoomNode& Node(int n) { return *nodes[static_cast<size_t>(n - 1)]; }

  fs::path dir;
  std::unique_ptr<RedisProcess> redis;
  std::vector<std::unique_ptr<RoomNode>> nodes;
};

TEST_F(NodeDirectoryTest, APrivateRoomMadeOnOneNodeIsJoinedThroughAnotherAndItsCodeIsNoOtherNodes) {
  Recorder creator, friendOf, rival;
  ASSERT_TRUE(JoinThrough(creator, Node(1).Port(), [](RoomClient& c) { return c.JoinOrCreateRoom("4821", kPrivate); }));
  EXPECT_EQ(creator.created, 1);
  ASSERT_TRUE(Node(1).Holds(creator.client.ShardPort()));

  ASSERT_TRUE(JoinThrough(friendOf, Node(3).Port(), [](RoomClient& c) { return c.JoinRoom("4821"); }));
  EXPECT_TRUE(Node(1).Holds(friendOf.client.ShardPort())) << "sent to the node that holds the room";
  ASSERT_TRUE(PumpUntil({&creator, &friendOf}, [&] { return creator.entered.size() == 1; }));
  EXPECT_TRUE(Talks(friendOf, creator));

  // Only one node may hold a code: a creation of the same code elsewhere is told it is taken.
  ASSERT_TRUE(ConnectAll(Node(2).Port(), {&rival}));
  EXPECT_FALSE(Join(rival, [](RoomClient& c) { return c.CreateRoom("4821", kPrivate); }));
  EXPECT_EQ(rival.joinFailures, std::vector<JoinError>{JoinError::NameTaken});
}

// The node's record carries its WebSocket ports: a web player asking another node for a room is sent to the
// WebSocket port of the room's shard on the node that holds it.
TEST_F(NodeDirectoryTest, AWebPlayerIsSentToTheWebSocketPortOfTheRoomsShardOnItsNode) {
  Recorder creator;
  ASSERT_TRUE(JoinThrough(creator, Node(1).Port(), [](RoomClient& c) { return c.JoinOrCreateRoom("6406", kPrivate); }));
  const auto& ports = Node(1).Ports();
  const size_t shard =
      static_cast<size_t>(std::find(ports.begin(), ports.end(), creator.client.ShardPort()) - ports.begin());
  ASSERT_LT(shard, ports.size());

  // Within node 3 first, perhaps, to the name's home shard there; then to node 1.
  uint16_t port = Node(3).WsPorts()[0];
  std::unique_ptr<WsTestClient> web;
  for (int hop = 0; hop < 3; ++hop) {
    web = std::make_unique<WsTestClient>();
    ASSERT_TRUE(web->Greet(port));
    web->Send(JoinRoom{"6406"});
    ASSERT_TRUE(web->PumpUntil(
        [&] { return web->Count<Redirect>() + web->Count<Joined>() + web->Count<JoinFailed>() > 0; }));
    if (web->Count<Redirect>() == 0) break;
    port = web->Last<Redirect>().port;
    if (!web->Last<Redirect>().host.empty()) {
      EXPECT_EQ(web->Last<Redirect>().host, "127.0.0.1");
      EXPECT_EQ(port, Node(1).WsPorts()[shard]);
    }
  }
  ASSERT_EQ(web->Count<Joined>(), 1u);
  EXPECT_EQ(port, Node(1).WsPorts()[shard]);
  ASSERT_TRUE(PumpUntil({&creator}, {web.get()}, [&] { return creator.entered.size() == 1; }));
}

TEST_F(NodeDirectoryTest, OneCodeAskedForOnThreeNodesAtOnceMakesOneRoom) {
  Recorder a, b, c;
  ASSERT_TRUE(ConnectAll(Node(1).Port(), {&a}));
  ASSERT_TRUE(ConnectAll(Node(2).Port(), {&b}));
  ASSERT_TRUE(ConnectAll(Node(3).Port(), {&c}));
  for (Recorder* r : {&a, &b, &c}) ASSERT_TRUE(r->client.JoinOrCreateRoom("7310", {.maxPlayers = 3}));
  ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] {
    return a.client.PlayerCount() == 3 && b.client.PlayerCount() == 3 && c.client.PlayerCount() == 3;
  }));
  EXPECT_EQ(a.created + b.created + c.created, 1);
  EXPECT_EQ(a.client.ShardPort(), b.client.ShardPort());
  EXPECT_EQ(b.client.ShardPort(), c.client.ShardPort());
}

TEST_F(NodeDirectoryTest, ARandomRoomWaitingOnOneNodeIsFoundThroughAnother) {
  Recorder waiting, joiner;
  ASSERT_TRUE(ConnectAll(Node(2).Port(), {&waiting}));
  EXPECT_FALSE(Join(waiting, [](RoomClient& c) { return c.JoinRandomRoom(2); }));
  ASSERT_TRUE(Join(waiting, [](RoomClient& c) { return c.CreateRoom("", {.maxPlayers = 2}); }));
  ASSERT_TRUE(Node(2).Holds(waiting.client.ShardPort()));

  ASSERT_TRUE(JoinThrough(joiner, Node(1).Port(), [](RoomClient& c) { return c.JoinRandomRoom(2); }));
  EXPECT_EQ(joiner.client.RoomName(), waiting.client.RoomName());
  ASSERT_TRUE(PumpUntil({&waiting, &joiner}, [&] { return waiting.entered.size() == 1; }));
  EXPECT_TRUE(Talks(waiting, joiner));
}

TEST_F(NodeDirectoryTest, ANewRoomGoesToALessLoadedNode) {
  // Node 1 has heard of the others (at a heartbeat), and has enough idle players that they are clearly less loaded.
  ASSERT_TRUE(PumpFor({}, std::chrono::seconds(3), [&] {
    return HttpGet(Node(1).MetricsPort(), "/metrics").second.find("carrom_directory_nodes 3\n") != std::string::npos;
  }));
  std::vector<std::unique_ptr<Recorder>> idle(24);
  for (auto& r : idle) {
    r = std::make_unique<Recorder>();
    ASSERT_TRUE(ConnectAll(Node(1).Port(), {r.get()}));
  }
  Recorder maker;
  ASSERT_TRUE(JoinThrough(maker, Node(1).Port(), [](RoomClient& c) { return c.CreateRoom("", {.maxPlayers = 2}); }));
  EXPECT_FALSE(Node(1).Holds(maker.client.ShardPort()));
  EXPECT_TRUE(Node(2).Holds(maker.client.ShardPort()) || Node(3).Holds(maker.client.ShardPort()));
}

TEST_F(NodeDirectoryTest, ANodeThatDiesTakesOnlyItsRoomsAndItsPlayersHearItAtOnce) {
  Recorder a1, b1, a2, b2, w2;
  ASSERT_TRUE(JoinThrough(a1, Node(1).Port(), [](RoomClient& c) { return c.JoinOrCreateRoom("1111", kPrivate); }));
  ASSERT_TRUE(JoinThrough(b1, Node(3).Port(), [](RoomClient& c) { return c.JoinRoom("1111"); }));
  ASSERT_TRUE(JoinThrough(a2, Node(2).Port(), [](RoomClient& c) { return c.JoinOrCreateRoom("2222", kPrivate); }));
  ASSERT_TRUE(JoinThrough(b2, Node(1).Port(), [](RoomClient& c) { return c.JoinRoom("2222"); }));
  ASSERT_TRUE(ConnectAll(Node(2).Port(), {&w2}));
  ASSERT_TRUE(Join(w2, [](RoomClient& c) { return c.CreateRoom("", {.maxPlayers = 2}); }));
  ASSERT_TRUE(Node(2).Holds(b2.client.ShardPort()));

  Node(2).Kill();
  // Each of its players sees the connection lost within 2 s, far sooner than the link's time-out.
  EXPECT_TRUE(PumpFor({&a1, &b1, &a2, &b2, &w2}, std::chrono::seconds(2), [&] {
    return !a2.disconnects.empty() && !b2.disconnects.empty() && !w2.disconnects.empty();
  }));
  EXPECT_TRUE(a1.disconnects.empty() && b1.disconnects.empty());
  EXPECT_TRUE(Talks(a1, b1)) << "the rooms of the other nodes go on";

  // Within its time to live its names are free again, and its random room is no longer offered.
  ASSERT_TRUE(PumpFor({&a1, &b1}, std::chrono::seconds(5), [&] {
    auto key = redis->Call({"EXISTS", "carrom:node:" + Node(2).Id()});
    return key && key->integer == 0;
  }));
  Recorder again, seeker;
  ASSERT_TRUE(JoinThrough(again, Node(3).Port(), [](RoomClient& c) { return c.JoinOrCreateRoom("2222", kPrivate); }));
  EXPECT_EQ(again.created, 1);
  ASSERT_TRUE(ConnectAll(Node(1).Port(), {&seeker}));
  EXPECT_FALSE(Join(seeker, [](RoomClient& c) { return c.JoinRandomRoom(2); }));
  EXPECT_EQ(seeker.joinFailures, std::vector<JoinError>{JoinError::NoRandomRoom});
}

TEST_F(NodeDirectoryTest, WhileRedisIsAwayRoomsGoOnAndAJoinAcrossNodesWaitsUntilItIsBack) {
  Recorder a, b, waiting, late;
  ASSERT_TRUE(JoinThrough(a, Node(1).Port(), [](RoomClient& c) { return c.JoinOrCreateRoom("3131", kPrivate); }));
  ASSERT_TRUE(JoinThrough(b, Node(3).Port(), [](RoomClient& c) { return c.JoinRoom("3131"); }));
  ASSERT_TRUE(JoinThrough(waiting, Node(1).Port(), [](RoomClient& c) { return c.JoinOrCreateRoom("5151", kPrivate); }));

  redis->Stop();
  EXPECT_TRUE(PumpFor({&a, &b}, std::chrono::seconds(3), [&] { return HttpGet(Node(1).MetricsPort(), "/health").first == 503; }));
  // A join across nodes asked now waits for the directory.
  ASSERT_TRUE(ConnectAll(Node(3).Port(), {&late}));
  ASSERT_TRUE(late.client.JoinRoom("5151"));
  int calls = 0;
  auto outage = Clock::now() + std::chrono::seconds(10);
  PumpFor({&a, &b, &waiting, &late}, outage - Clock::now(), [&] {
    if (++calls % 500 == 0) {
      EXPECT_TRUE(Talks(a, b)) << "rooms go on without Redis";
    }
    return !late.joinFailures.empty() || late.joined > 0;
  });
  EXPECT_EQ(late.joined, 0);
  EXPECT_TRUE(late.joinFailures.empty());

  ASSERT_TRUE(redis->Start());
  EXPECT_TRUE(PumpFor({&a, &b, &waiting, &late}, std::chrono::seconds(5), [&] { return late.joined > 0; }))
      << (late.joinFailures.empty() ? "" : JoinErrorName(late.joinFailures.front()));
  EXPECT_TRUE(Node(1).Holds(late.client.ShardPort()));
  EXPECT_TRUE(Talks(late, waiting));
  EXPECT_EQ(HttpGet(Node(1).MetricsPort(), "/health").first, 200);

  // New joins across nodes work as before.
  Recorder maker, finder;
  ASSERT_TRUE(JoinThrough(maker, Node(2).Port(), [](RoomClient& c) { return c.JoinOrCreateRoom("6161", kPrivate); }));
  ASSERT_TRUE(JoinThrough(finder, Node(1).Port(), [](RoomClient& c) { return c.JoinRoom("6161"); }));
  EXPECT_TRUE(Node(2).Holds(finder.client.ShardPort()));
}

}  // namespace
}  // namespace net::testing
