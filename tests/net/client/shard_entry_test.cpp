// Entering a server of several shards: clients spread their first connections over the shards by themselves and
// go straight to the shard of the room they name; a client that learns nothing (a server that does not answer its
// locate query) enters through the first port and is redirected to its rooms' shards. Every shard keeps whoever
// came to it until it is full.
#include <gtest/gtest.h>

#include <set>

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
  silent.locatesPerSecond = 0;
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

}  // namespace
}  // namespace net::testing
