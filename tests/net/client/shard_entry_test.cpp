// Entering a server of several shards: clients spread their first connections over the shards by themselves and
// go straight to the shard of the room they name; a client that learns nothing (a server that does not answer its
// locate query) enters through the first port and is redirected to its rooms' shards. Every shard keeps whoever
// came to it until it is full.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "../room_test_support.h"
#include "net/protocol/shard_map.h"

namespace net::testing {
namespace {

constexpr int kShards = 3;

// Pairs of clients meet in rooms of their own names, and a call from each joiner reaches its creator.
void MeetInPairs(Recorder* players, int pairs, const std::vector<uint16_t>& ports) {
  for (int p = 0; p < pairs; ++p) {
    Recorder& creator = players[2 * p];
    Recorder& joiner = players[2 * p + 1];
    std::string name = "pair" + std::to_string(p);
    ASSERT_TRUE(Join(creator, [&](RoomClient& c) { return c.CreateRoom(name, {2}); })) << name;
    ASSERT_TRUE(Join(joiner, [&](RoomClient& c) { return c.JoinRoom(name); })) << name;
    ASSERT_TRUE(joiner.client.SendRpc(1, "Hi", Target::Others, {}));
    ASSERT_TRUE(PumpUntil({&creator, &joiner}, [&] { return creator.rpcs.size() == 1; })) << name;
    EXPECT_EQ(joiner.client.ShardPort(), ports[HomeShard("carrom_v1", name, kShards)]) << name;
  }
}

TEST(ShardEntry, FirstConnectionsSpreadOverTheShardsAndEachClientReachesItsRoom) {
  auto server = StartServer(kShards);
  ASSERT_TRUE(server);
  std::vector<uint16_t> ports = server->Ports();
  constexpr int kPlayers = 20;
  Recorder players[kPlayers];
  std::set<uint16_t> entered;
  for (Recorder& p : players) {
    ASSERT_TRUE(ConnectAll(server->Port(), {&p}));
    entered.insert(p.client.ShardPort());
  }
  // Twenty picks at random among three shards all fall on one with a chance under one in a billion.
  EXPECT_GT(entered.size(), 1u);
  MeetInPairs(players, kPlayers / 2, ports);

  // A dropped player takes its kept seat again on the room's shard, wherever its new connection would have gone.
  Recorder keeper, leaver;
  ASSERT_TRUE(ConnectAll(server->Port(), {&keeper, &leaver}));
  RoomOptions kept{2, false, true, 0, 30000};
  ASSERT_TRUE(Join(keeper, [&](RoomClient& c) { return c.CreateRoom("kept", kept); }));
  ASSERT_TRUE(Join(leaver, [](RoomClient& c) { return c.JoinRoom("kept"); }));
  int32_t actor = leaver.client.LocalActor();
  leaver.client.Disconnect();
  ASSERT_TRUE(PumpUntil({&keeper}, [&] { return keeper.left.size() == 1; }));
  ASSERT_TRUE(leaver.client.ReconnectAndRejoin());
  ASSERT_TRUE(PumpUntil({&leaver, &keeper}, [&] { return leaver.client.InRoom(); }));
  EXPECT_EQ(leaver.client.LocalActor(), actor);
  EXPECT_EQ(leaver.client.ShardPort(), ports[HomeShard("carrom_v1", "kept", kShards)]);
}

TEST(ShardEntry, AClientWithoutAnAnswerEntersThroughTheFirstPortAndIsRedirectedToItsRooms) {
  QuietLog quiet;
  ShardLimits silent;
  silent.locateSourceBurst = 0;
  auto server = StartServer(kShards, {}, silent);
  ASSERT_TRUE(server);
  std::vector<uint16_t> ports = server->Ports();
  Recorder players[2 * kShards];
  for (Recorder& p : players) {
    ASSERT_TRUE(ConnectAll(server->Port(), {&p}));
    EXPECT_EQ(p.client.ShardPort(), ports[0]);
  }
  MeetInPairs(players, kShards, ports);
}

// A socket of its own from `address` that sends locate queries to `port` and counts the answers.
struct Locator {
  Locator(const std::string& address, uint16_t port) {
    socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress local{};
    enet_address_set_host_ip(&local, address.c_str());
    bound = socket != ENET_SOCKET_NULL && enet_socket_bind(socket, &local) == 0;
    enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
    enet_address_set_host_ip(&server, "127.0.0.1");
    server.port = port;
  }
  ~Locator() { enet_socket_destroy(socket); }
  void Ask() {
    std::vector<uint8_t> query = LocateQuery();
    ENetBuffer buffer{query.data(), query.size()};
    enet_socket_send(socket, &server, &buffer, 1);
  }
  int Read() {
    int got = 0;
    uint8_t data[kLocateQueryBytes];
    ENetBuffer buffer{data, sizeof data};
    ENetAddress from{};
    for (int n; (n = enet_socket_receive(socket, &from, &buffer, 1)) > 0;)
      got += ReadLocateAnswer(data, static_cast<size_t>(n), server.port).has_value();
    return got;
  }
  ENetSocket socket;
  ENetAddress server{};
  bool bound = false;
};

// Reads the locators' answers: the first may take a while on a loaded machine (the shard's thread waits for a
// core); after it, until none has come for 20 ms. The number that came.
int Answers(std::vector<std::unique_ptr<Locator>>& locators) {
  using Clock = std::chrono::steady_clock;
  int total = 0;
  for (auto quiet = Clock::now() + std::chrono::seconds(1); Clock::now() < quiet;) {
    int got = 0;
    for (auto& l : locators) got += l->Read();
    if (got > 0) quiet = Clock::now() + std::chrono::milliseconds(20);
    total += got;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return total;
}

// A shard's locate answers came out of one budget: a flood from forged addresses spent it, and the real clients
// that asked then heard nothing.
TEST(ShardEntry, ALocateFloodFromManyAddressesSpendsOnlyTheirBudgetsAndTheirClientsStillReachTheirRooms) {
  QuietLog quiet;
  ManualClock clock;  // nothing refills: what the flood spends stays spent
  auto server = StartServer(kShards, clock.Server());
  ASSERT_TRUE(server);
  std::vector<uint16_t> ports = server->Ports();
  std::vector<std::unique_ptr<Locator>> flood;
  for (int i = 0; i < 100; ++i) {
    flood.push_back(std::make_unique<Locator>("127.0.1." + std::to_string(i + 1), ports[0]));
    ASSERT_TRUE(flood.back()->bound);
  }
  // Every address asks, round after round, until the shard answers none of them.
  int answered = 0;
  for (int round = 0, got = 1; got > 0 && round < 1000; ++round) {
    for (auto& l : flood) l->Ask();
    answered += got = Answers(flood);
  }
  EXPECT_GT(answered, 0);
  std::vector<std::unique_ptr<Locator>> real;
  real.push_back(std::make_unique<Locator>("127.0.0.1", ports[0]));
  int heard = 0;
  for (int ask = 0; ask < 3 && heard == 0; ++ask) {
    real[0]->Ask();
    heard = Answers(real);
  }
  EXPECT_EQ(heard, 1);

  // A client from a flooded address hears nothing, enters at the first port and still reaches its room's shard.
  std::string name;
  for (int i = 0; name.empty(); ++i)
    if (HomeShard("carrom_v1", "far" + std::to_string(i), kShards) != 0) name = "far" + std::to_string(i);
  Recorder flooded;
  flooded.client.SetLocalAddress("127.0.1.1");
  ASSERT_TRUE(ConnectAll(ports[0], {&flooded}));
  EXPECT_EQ(flooded.client.ShardPort(), ports[0]);
  ASSERT_TRUE(Join(flooded, [&](RoomClient& c) { return c.JoinOrCreateRoom(name, {2}); }));
  EXPECT_EQ(flooded.client.ShardPort(), ports[HomeShard("carrom_v1", name, kShards)]);
}

// The first port used to send its arrivals to the shards in turn, although a quarter of all players had chosen it:
// the other shards filled up by as many, and players were told the server was full while it had room.
TEST(ShardEntry, AHelloStaysOnTheShardItCameToUntilThatShardIsFull) {
  ShardLimits limits;
  limits.maxClients = kShards;
  auto server = StartServer(kShards, {}, limits);
  ASSERT_TRUE(server);
  std::vector<uint16_t> ports = server->Ports();
  auto hello = [](RawPeer& p, uint16_t port) {
    if (!p.Connect(port)) return false;
    p.Send(Hello{"carrom_v1", "raw", false});
    return p.PumpUntil([&] { return p.Count<Welcome>() + p.Count<Redirect>() > 0; });
  };
  RawPeer chose;
  ASSERT_TRUE(hello(chose, ports[kShards - 1]));
  EXPECT_EQ(chose.Count<Welcome>(), 1u);
  RawPeer entering[kShards];
  for (RawPeer& p : entering) {
    ASSERT_TRUE(hello(p, ports[0]));
    EXPECT_EQ(p.Count<Welcome>(), 1u);
  }
  // The first shard is full now: the next arrival there is sent on to one with room.
  RawPeer late;
  ASSERT_TRUE(hello(late, ports[0]));
  ASSERT_EQ(late.Count<Redirect>(), 1u);
  EXPECT_NE(late.Last<Redirect>().port, ports[0]);
}

// A client that follows a redirect says goodbye to the shard it leaves in one datagram, and a burst loses some: the
// shard went on counting it and holding its slot until ENet's time-out, looked full and sent newcomers away.
TEST(ShardEntry, AClientSentOnCountsNoMoreWhereItWasAndItsLinkThereCloses) {
  ShardLimits limits;
  limits.maxClients = 1;
  auto server = StartServer(kShards, {}, limits);
  ASSERT_TRUE(server);
  std::vector<uint16_t> ports = server->Ports();
  std::string name = "away";
  while (HomeShard("carrom_v1", name, kShards) == 0) name += "+";
  RawPeer leaving;  // silent after its redirect, as one whose goodbye was lost
  ASSERT_TRUE(leaving.Greet(ports[0]));
  leaving.Send(JoinRoom{name});
  ASSERT_TRUE(leaving.PumpUntil([&] { return leaving.Count<Redirect>() > 0; }));
  EXPECT_EQ(leaving.Last<Redirect>().port, ports[HomeShard("carrom_v1", name, kShards)]);
  RawPeer next;
  ASSERT_TRUE(next.Connect(ports[0]));
  next.Send(Hello{"carrom_v1", "raw", false});
  ASSERT_TRUE(next.PumpUntil([&] { return next.Count<Welcome>() + next.Count<Redirect>() > 0; }));
  EXPECT_EQ(next.Count<Welcome>(), 1u);
  ASSERT_TRUE(leaving.PumpUntil([&] { return leaving.disconnectData.has_value(); }));
  EXPECT_EQ(*leaving.disconnectData, kSentOnCode);
}

// A room's home shard was a wall: a player sent there for a room while it was full was told the server was full,
// though other shards had room.
TEST(ShardEntry, RoomsWhoseHomeIsFullAreMadeOnAShardWithRoomAndNamedJoinsStillFindThem) {
  QuietLog quiet;
  ShardLimits limits;
  limits.maxClients = 2;
  auto server = StartServer(kShards, {}, limits);
  ASSERT_TRUE(server);
  std::vector<uint16_t> ports = server->Ports();
  const std::string name = "4821";
  const int home = HomeShard("carrom_v1", name, kShards);
  RawPeer fill[2];
  for (RawPeer& p : fill) ASSERT_TRUE(p.Greet(ports[home]));

  Recorder creator, joiner, late;
  ASSERT_TRUE(ConnectAll(server->Port(), {&creator, &joiner, &late}));
  ASSERT_TRUE(Join(creator, [&](RoomClient& c) { return c.JoinOrCreateRoom(name, {2}); }));
  EXPECT_EQ(creator.created, 1);
  EXPECT_NE(creator.client.ShardPort(), ports[home]);
  ASSERT_TRUE(Join(joiner, [&](RoomClient& c) { return c.JoinRoom(name); }));
  EXPECT_EQ(joiner.client.ShardPort(), creator.client.ShardPort());
  ASSERT_TRUE(joiner.client.SendRpc(1, "Hi", Target::Others, {}));
  ASSERT_TRUE(PumpUntil({&creator, &joiner}, [&] { return creator.rpcs.size() == 1; }));
  EXPECT_TRUE(creator.disconnects.empty() && joiner.disconnects.empty());

  // Once it is gone, its name is free again and nothing sends a join after it.
  joiner.client.LeaveRoom();
  ASSERT_TRUE(PumpUntil({&creator}, [&] { return creator.left.size() == 1; }));
  creator.client.LeaveRoom();
  Join(creator, [&](RoomClient& c) { return c.JoinRoom("elsewhere"); });  // answered once the leave is handled
  EXPECT_FALSE(Join(late, [&](RoomClient& c) { return c.JoinRoom(name); }));
  EXPECT_EQ(late.joinFailures, std::vector{JoinError::NoSuchRoom});
}

}  // namespace
}  // namespace net::testing
