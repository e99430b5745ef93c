// A whole online match between two headless `carrom` processes that enter at different room server nodes: the
// second finds the first one's random room through the nodes' Redis directory, and both play to the end.
#include <gtest/gtest.h>

#include "tests/game/online/device_process.h"
#include "tests/net/room_cluster.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using online_test::Component;
using online_test::Device;
using online_test::Launch;

TEST(OnlineMatchNodesTest, TwoGamesEnteringAtDifferentNodesMeetAndPlayToTheEnd) {
  const fs::path dir = fs::temp_directory_path() / ("online_nodes_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    net::testing::RedisProcess redis(dir);
    ASSERT_TRUE(redis.Start()) << "redis-server did not start (scripts/setup installs it)";
    net::testing::RoomNode first(dir / "node1.log"), second(dir / "node2.log");
    ASSERT_TRUE(first.Start(redis.Url())) << first.Log();
    ASSERT_TRUE(second.Start(redis.Url())) << second.Log();

    Device a = Launch(dir, "a", first.Port(), {"--online", "random:0", "--autoplay", "51", "--seed", "51"});
    ASSERT_TRUE(a.WaitingRoom()) << a.Log();
    Device b = Launch(dir, "b", second.Port(), {"--online", "random:0", "--autoplay", "52", "--seed", "52"});
    EXPECT_EQ(b.Wait(), 0) << b.Log();
    // The second node had no room of its own for it: it sent the player to the first.
    EXPECT_NE(net::testing::HttpGet(second.MetricsPort(), "/metrics").second.find("carrom_redirects_total 1\n"),
              std::string::npos);
    EXPECT_EQ(a.Wait(), 0) << a.Log();
    const nlohmann::json ra = a.Report(), rb = b.Report();
    online_test::ExpectSameMatch(ra, rb);
    EXPECT_TRUE(Component(ra, "CarromGameManager").value("isGameOver", false));
    EXPECT_TRUE(Component(rb, "CarromGameManager").value("isGameOver", false));
    EXPECT_NE(Component(ra, "CarromGameManager").value("IsPlayerWon", false),
              Component(rb, "CarromGameManager").value("IsPlayerWon", false));
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace game
