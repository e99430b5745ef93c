// Whole online matches between headless `carrom` processes whose every datagram passes a relay that loses 10%
// of them and delays them by up to 100 ms (so reorders them): the matches still finish, with agreeing reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../room_test_support.h"
#include "game/online/device_process.h"
#include "lossy_relay.h"

namespace net::testing {
namespace {

namespace fs = std::filesystem;
using game::online_test::Device;
using game::online_test::ExpectSameMatch;
using game::online_test::Launch;

TEST(OnlineMatchRelay, PrivateMatchesThroughALossyReorderingLinkFinishWithAgreeingReports) {
  // CARROM_RELAY_MATCHES plays more at once (a load run by hand); the test itself plays one, which a sanitizer
  // build on a busy machine still finishes in time.
  const char* more = std::getenv("CARROM_RELAY_MATCHES");
  const int kMatches = more ? std::max(1, std::atoi(more)) : 1;
  const fs::path dir = fs::temp_directory_path() / ("online_relay_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The devices are sanitizer builds on a shared machine and the relay a thread of this process: any of them may
  // stall for a second or two, which the server would take for a device gone silent in its match. That rule has
  // its own test (transport_limits_test.cpp); this one is about the link.
  ShardLimits patient;
  patient.matchSilenceMs = 30000;
  auto server = StartServer(1, {}, patient);
  ASSERT_TRUE(server);
  LossyRelay relay(server->Port(), 0.10, 100, 2024);
  // The creators first, each waiting in its room; then one joiner for each code.
  std::vector<Device> creators, joiners;
  for (int i = 0; i < kMatches; ++i) {
    const std::string seed = std::to_string(100 + i);
    creators.push_back(Launch(dir, "create" + std::to_string(i), relay.Port(),
                              {"--online", "create", "--autoplay", seed, "--seed", seed}));
  }
  for (int i = 0; i < kMatches; ++i) {
    std::optional<std::string> code = creators[i].WaitingRoom();
    ASSERT_TRUE(code) << creators[i].Log();
    const std::string seed = std::to_string(200 + i);
    joiners.push_back(Launch(dir, "join" + std::to_string(i), relay.Port(),
                             {"--online", "join:" + *code, "--autoplay", seed, "--seed", seed}));
  }
  for (int i = 0; i < kMatches; ++i) {
    EXPECT_EQ(joiners[i].Wait(300), 0) << joiners[i].Log();
    EXPECT_EQ(creators[i].Wait(30), 0) << creators[i].Log();
    ExpectSameMatch(creators[i].Report(), joiners[i].Report());
  }
  EXPECT_GT(relay.Dropped(), 0);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace net::testing
