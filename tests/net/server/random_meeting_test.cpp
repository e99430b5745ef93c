// Two players who look for a random room at the same moment, each on a shard of its own: they must meet. A random
// join and the creation after "no random room" used to be two steps, and two shards could each find nothing and
// each make a room, where both players then waited for ever.
#include <gtest/gtest.h>

#include <memory>

#include "../room_test_support.h"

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

}  // namespace
}  // namespace net::testing
