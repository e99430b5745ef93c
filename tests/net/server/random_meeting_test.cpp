// Two players who look for a random room at the same moment, each on a shard of its own: they must meet. A random
// join and the creation after "no random room" used to be two steps, and two shards could each find nothing and
// each make a room, where both players then waited for ever.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../room_test_support.h"
#include "net/protocol/shard_map.h"

namespace net::testing {
namespace {

TEST(RandomMeeting, TwoSearchersAtOnceOnTwoShardsAlwaysMeetInOneRoom) {
  constexpr int kShards = 4, kTrials = 40;
  auto server = StartServer(kShards);
  ASSERT_TRUE(server);
  int apart = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    // A version of its own, so that no trial finds another's room.
    const std::string version = "carrom_meet" + std::to_string(trial);
    Recorder a(version);
    ASSERT_TRUE(ConnectAll(server->Port(), {&a}));
    // The second searcher on another shard than the first, where the race is (clients choose shards at random).
    std::unique_ptr<Recorder> b;
    for (int tries = 0; tries < 20 && (!b || b->client.ShardPort() == a.client.ShardPort()); ++tries) {
      b = std::make_unique<Recorder>(version);
      ASSERT_TRUE(ConnectAll(server->Port(), {b.get()}));
    }
    apart += b->client.ShardPort() != a.client.ShardPort();
    ASSERT_TRUE(a.client.JoinRandomOrCreateRoom({2}));
    ASSERT_TRUE(b->client.JoinRandomOrCreateRoom({2}));
    ASSERT_TRUE(PumpUntil({&a, b.get()}, [&] { return a.client.PlayerCount() == 2 && b->client.PlayerCount() == 2; }))
        << "trial " << trial << ": " << a.client.RoomName() << " and " << b->client.RoomName();
    EXPECT_EQ(a.client.RoomName(), b->client.RoomName());
    EXPECT_EQ(a.created + b->created, 1);
    EXPECT_TRUE(a.joinFailures.empty() && b->joinFailures.empty());
  }
  EXPECT_GT(apart, kTrials / 2);
}

// The shard where random rooms gather lets go of them once its waiting room is taken: the next pair meets in a
// room of its own.
TEST(RandomMeeting, ATakenRoomFreesItsShardForTheNextSearchers) {
  auto server = StartServer(2);
  ASSERT_TRUE(server);
  Recorder first, second, third, fourth;
  ASSERT_TRUE(ConnectAll(server->Port(), {&first, &second, &third, &fourth}));
  for (auto [waiting, coming] : {std::pair{&first, &second}, std::pair{&third, &fourth}}) {
    ASSERT_TRUE(Join(*waiting, [](RoomClient& c) { return c.JoinRandomOrCreateRoom({2}); }));
    EXPECT_EQ(waiting->created, 1);
    ASSERT_TRUE(Join(*coming, [](RoomClient& c) { return c.JoinRandomOrCreateRoom({2}); }));
    EXPECT_EQ(coming->created, 0);
    EXPECT_EQ(coming->client.RoomName(), waiting->client.RoomName());
  }
  EXPECT_NE(first.client.RoomName(), third.client.RoomName());
}

// A searcher is sent to the shard where random rooms gather; on its way there that room is taken and the next
// searcher makes the new one on another shard. Arrived, it makes its room where it was sent rather than chase the
// gathering again: in a burst the gathering moves with every pair, and the chase outran the client's three
// redirects ("bad request").
TEST(RandomMeeting, ASearcherSentForARandomRoomMakesItThereWhenTheRoomWasTakenOnTheWay) {
  auto server = StartServer(2);
  ASSERT_TRUE(server);
  const std::vector<uint16_t> ports = server->Ports();
  auto search = [](RawPeer& peer) { peer.Send(JoinRandomOrCreate{RoomOptions{2}}); };
  auto answered = [](RawPeer& peer) {
    return peer.PumpUntil([&] { return peer.Count<Joined>() + peer.Count<JoinFailed>() + peer.Count<Redirect>() > 0; });
  };
  RawPeer waiting, taker, next, searcher;
  ASSERT_TRUE(waiting.Greet(ports[0]));
  search(waiting);
  ASSERT_TRUE(answered(waiting) && waiting.Count<Joined>() == 1);
  // Come by itself to the other shard, as a client with no room in view does.
  ASSERT_TRUE(searcher.Connect(ports[1]));
  searcher.Send(Hello{"carrom_v1", "searcher", false});
  search(searcher);
  ASSERT_TRUE(answered(searcher));
  ASSERT_EQ(searcher.Last<Redirect>().port, ports[0]);
  // Meanwhile the room is taken, and the next searcher opens one on the searcher's first shard.
  ASSERT_TRUE(taker.Greet(ports[0]));
  search(taker);
  ASSERT_TRUE(answered(taker) && taker.Count<Joined>() == 1);
  ASSERT_TRUE(next.Greet(ports[1]));
  search(next);
  ASSERT_TRUE(answered(next) && next.Count<Joined>() == 1 && next.Last<Joined>().created);
  RawPeer arrived;  // the searcher at the shard it was sent to, its hello and search sent at once
  ASSERT_TRUE(arrived.Greet(ports[0]));
  search(arrived);
  ASSERT_TRUE(answered(arrived));
  EXPECT_EQ(arrived.Count<Redirect>(), 0u);
  ASSERT_EQ(arrived.Count<Joined>(), 1u);
  EXPECT_TRUE(arrived.Last<Joined>().created);
}

// Placed at a shard for a named join that finds nothing, the player then searches at random: it goes where the
// random rooms gather, as any searcher does, and not stay to make a room that nobody else looks for.
TEST(RandomMeeting, AFailedNamedJoinLeavesItsPlayerFreeToSearchWhereTheRandomRoomsAre) {
  QuietLog quiet;
  auto server = StartServer(2);
  ASSERT_TRUE(server);
  const std::vector<uint16_t> ports = server->Ports();
  RawPeer waiting, player;
  ASSERT_TRUE(waiting.Greet(ports[0]));
  waiting.Send(JoinRandomOrCreate{RoomOptions{2}});
  ASSERT_TRUE(waiting.PumpUntil([&] { return waiting.Count<Joined>() > 0; }));
  std::string code = "1000";
  while (HomeShard("carrom_v1", code, 2) != 1) code = std::to_string(std::stoi(code) + 1);
  ASSERT_TRUE(player.Greet(ports[1]));  // placed: sent here for that code's room
  player.Send(JoinRoom{code});
  ASSERT_TRUE(player.PumpUntil([&] { return player.Count<JoinFailed>() > 0; }));
  player.Send(JoinRandomOrCreate{RoomOptions{2}});
  ASSERT_TRUE(player.PumpUntil([&] { return player.Count<Joined>() + player.Count<Redirect>() > 0; }));
  ASSERT_EQ(player.Count<Redirect>(), 1u);
  EXPECT_EQ(player.Last<Redirect>().port, ports[0]);
}

}  // namespace
}  // namespace net::testing
