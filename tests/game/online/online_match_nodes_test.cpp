// Online matches between two headless `carrom` processes that enter at different room server nodes sharing a
// Redis directory: the second finds the first one's room through the directory, and both play to the end; when
// the node holding their room dies, both are shown the lost connection at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/online/device_process.h"
#include "tests/net/room_cluster.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using online_test::Component;
using online_test::Device;
using online_test::Launch;

// A real redis-server and two nodes sharing it, in a folder of the test's own (kept when the test fails, for its
// logs).
class OnlineMatchNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("online_nodes_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    redis = std::make_unique<net::testing::RedisProcess>(dir);
    ASSERT_TRUE(redis->Start()) << "redis-server did not start (scripts/setup installs it)";
    first = std::make_unique<net::testing::RoomNode>(dir / "node1.log");
    second = std::make_unique<net::testing::RoomNode>(dir / "node2.log");
    ASSERT_TRUE(first->Start(redis->Url())) << first->Log();
    ASSERT_TRUE(second->Start(redis->Url())) << second->Log();
  }
  void TearDown() override {
    first.reset();
    second.reset();
    redis.reset();
    if (!HasFailure()) fs::remove_all(dir);
  }
  fs::path dir;
  std::unique_ptr<net::testing::RedisProcess> redis;
  std::unique_ptr<net::testing::RoomNode> first, second;
};

TEST_F(OnlineMatchNodesTest, TwoGamesEnteringAtDifferentNodesMeetAndPlayToTheEnd) {
  Device a = Launch(dir, "a", first->Port(), {"--online", "random:0", "--autoplay", "51", "--seed", "51"});
  ASSERT_TRUE(a.WaitingRoom()) << a.Log();
  Device b = Launch(dir, "b", second->Port(), {"--online", "random:0", "--autoplay", "52", "--seed", "52"});
  EXPECT_EQ(b.Wait(), 0) << b.Log();
  // The second node had no room of its own for it: it sent the player to the first.
  EXPECT_NE(net::testing::HttpGet(second->MetricsPort(), "/metrics").second.find("carrom_redirects_total 1\n"),
            std::string::npos);
  EXPECT_EQ(a.Wait(), 0) << a.Log();
  const nlohmann::json ra = a.Report(), rb = b.Report();
  online_test::ExpectSameMatch(ra, rb);
  EXPECT_TRUE(Component(ra, "CarromGameManager").value("isGameOver", false));
  EXPECT_TRUE(Component(rb, "CarromGameManager").value("isGameOver", false));
  EXPECT_NE(Component(ra, "CarromGameManager").value("IsPlayerWon", false),
            Component(rb, "CarromGameManager").value("IsPlayerWon", false));
}

TEST_F(OnlineMatchNodesTest, WhenTheNodeOfTheirRoomDiesBothPlayersSeeTheLostConnectionWithinTwoSeconds) {
  Device a = Launch(dir, "a", second->Port(), {"--online", "create", "--autoplay", "61", "--seed", "61"});
  std::optional<std::string> code = a.WaitingRoom();
  ASSERT_TRUE(code) << a.Log();
  Device b = Launch(dir, "b", first->Port(), {"--online", "join:" + *code, "--autoplay", "62", "--seed", "62"});
  bool running = false;
  for (int i = 0; i < 600 && !running; ++i) {
    running = b.Log().find("shot judged") != std::string::npos || a.Log().find("shot judged") != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(running) << a.Log() << b.Log();
  second->Kill();
  const auto killed = std::chrono::steady_clock::now();
  bool bothLost = false;
  while (!bothLost && std::chrono::steady_clock::now() - killed < std::chrono::seconds(2)) {
    bothLost = a.Log().find("disconnected: ") != std::string::npos && b.Log().find("disconnected: ") != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(bothLost) << a.Log() << b.Log();
  a.Kill();
  b.Kill();
}

}  // namespace
}  // namespace game
