#include "net/protocol/shard_map.h"

#include <gtest/gtest.h>

namespace net {
namespace {

// Clients and shards of any build must agree on where a room lives: the hash is part of the wire.
TEST(ShardMap, ARoomsHomeIsFixedByItsVersionAndNameAlone) {
  struct Case {
    const char* version;
    const char* name;
    int shards, home;
  } cases[] = {
      {"carrom_v1", "4821", 4, 2}, {"carrom_v1", "victim", 4, 1}, {"carrom_v1", "4821", 1, 0},
      {"carrom_v2", "4821", 4, 3}, {"a", "b\nc", 7, 4},           {"a\nb", "c", 7, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HomeShard(c.version, c.name, c.shards), c.home) << c.version << " / " << c.name;
}

// The private codes, and names that differ in their last character, spread evenly: a client that goes from one
// room to the next stays on its shard as often as chance has it, and no shard gets more than its share of codes.
TEST(ShardMap, NeighbouringNamesSpreadEvenlyOverTheShards) {
  constexpr int kShards = 4;
  int codes[kShards] = {}, same = 0;
  for (int code = 1000; code < 10000; ++code) {
    int home = HomeShard("carrom_v1", std::to_string(code), kShards);
    ++codes[home];
    same += home == HomeShard("carrom_v1", std::to_string(code + 1), kShards);
  }
  for (int n : codes) EXPECT_NEAR(n, 9000 / kShards, 9000 / kShards / 10);
  EXPECT_NEAR(same, 9000 / kShards, 9000 / kShards / 10);
}

TEST(ShardMap, AnAnswerGivesThePortsAtTheirDistanceFromThePortAskedAndNeverOutgrowsTheQuery) {
  std::vector<uint16_t> ports{47810, 47811, 47812, 47813};
  std::vector<uint8_t> answer = LocateAnswer(ports, 47811);
  EXPECT_EQ(ReadLocateAnswer(answer.data(), answer.size(), 47811), ports);
  // Reached through a mapping of 47811 to 9001, the shards are where the same mapping puts them.
  EXPECT_EQ(ReadLocateAnswer(answer.data(), answer.size(), 9001),
            (std::vector<uint16_t>{9000, 9001, 9002, 9003}));
  EXPECT_LE(LocateAnswer(std::vector<uint16_t>(kMaxShards, 1), 1).size(), LocateQuery().size());

  std::vector<uint8_t> query = LocateQuery();
  EXPECT_TRUE(IsLocateQuery(query.data(), query.size()));
  EXPECT_FALSE(IsLocateQuery(query.data(), query.size() - 1));  // a short one could be answered with more
  EXPECT_FALSE(IsLocateQuery(answer.data(), answer.size()));
}

TEST(ShardMap, MalformedAnswersAreRefused) {
  std::vector<uint8_t> good = LocateAnswer({100, 101}, 100);
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bad = good;
    bad[at] = value;
    return bad;
  };
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1), trailing = good, query = LocateQuery();
  trailing.push_back(0);
  for (const std::vector<uint8_t>& bad :
       {with(2, 'x'), with(6, 0), with(6, 3), with(6, uint8_t(kMaxShards + 1)), truncated, trailing, query})
    EXPECT_EQ(ReadLocateAnswer(bad.data(), bad.size(), 100), std::nullopt);
  // A distance that comes to port 0 is no port.
  std::vector<uint8_t> zero = LocateAnswer({0}, 1);
  EXPECT_EQ(ReadLocateAnswer(zero.data(), zero.size(), 1), std::nullopt);
}

}  // namespace
}  // namespace net
