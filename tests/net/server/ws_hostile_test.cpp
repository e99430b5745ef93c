// Hostile WebSocket clients: broken or endless frames, an upgrade never finished, a reader that takes nothing, a
// flood of connections from many addresses. Each is let go (or refused) and a room of a native and a web player
// around it carries on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../room_test_support.h"
#include "../ws_test_client.h"

namespace net::testing {
namespace {

constexpr uint8_t kContinuation = 0x0, kText = 0x1, kBinary = 0x2, kReserved = 0x3, kPing = 0x9;

struct Frame {
  uint8_t opcode;
  size_t bytes;
  bool fin;
  std::optional<uint64_t> announced = {};
};

struct Abuse {
  const char* name;
  std::vector<Frame> frames;
  uint16_t closeCode;         // the one the server closes with
  uint32_t waitMs = 0;        // of the server's clock after the frames
};

void PrintTo(const Abuse& a, std::ostream* out) { *out << a.name; }

class WsAbuse : public ::testing::TestWithParam<Abuse> {};

TEST_P(WsAbuse, TheConnectionIsClosedWithItsCodeAndTheRoomsAroundItCarryOn) {
  const Abuse& a = GetParam();
  QuietLog quiet;
  ManualClock clock;
  auto server = StartServer(1, clock.Server(), {}, true);
  ASSERT_TRUE(server);
  MixedRoom victim;
  ASSERT_TRUE(victim.Open(*server));
  WsTestClient attacker;
  ASSERT_TRUE(attacker.Greet(server->WsPorts()[0]));
  for (const Frame& f : a.frames) attacker.SendFrame(f.opcode, std::vector<uint8_t>(f.bytes, 'x'), f.fin, f.announced);
  // Time for the frames to arrive before the clock moves on.
  ASSERT_TRUE(victim.Exchange(1));
  clock.ms += a.waitMs;
  ASSERT_TRUE(attacker.PumpUntilClosed()) << "still open";
  EXPECT_EQ(attacker.closeCode, a.closeCode);
  EXPECT_TRUE(victim.Exchange(20));
}

INSTANTIATE_TEST_SUITE_P(
    WsHostile, WsAbuse,
    ::testing::Values(Abuse{"Oversized", {{kBinary, kMaxMessageBytes + 1, true}}, 1009},
                      Abuse{"AnnouncedPetabytes", {{kBinary, 10, true, uint64_t{1} << 50}}, 1009},
                      Abuse{"FragmentsPastTheLimit",
                            {{kBinary, 2000, false}, {kContinuation, 2000, false}, {kContinuation, 2000, true}},
                            1009},
                      Abuse{"ReservedOpcode", {{kReserved, 4, true}}, 1002},
                      Abuse{"TextFrame", {{kText, 8, true}}, 1003},
                      Abuse{"PingFlood", std::vector<Frame>(100, Frame{kPing, 4, true}), 1008, 100},
                      Abuse{"FragmentNeverFinished", {{kBinary, 16, false}}, 1008, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

// An upgrade request that never ends, and an upgraded connection that never says hello, go as an ENet peer that
// never says hello does.
TEST(WsHostile, AnUpgradeNeverFinishedIsTimedOut) {
  ManualClock clock;
  auto server = StartServer(1, clock.Server(), {}, true);
  ASSERT_TRUE(server);
  MixedRoom victim;
  ASSERT_TRUE(victim.Open(*server));
  WsTestClient halfway, mute;
  ASSERT_TRUE(halfway.Dial(server->WsPorts()[0]));
  const std::string start = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  halfway.SendBytes({start.begin(), start.end()});
  ASSERT_TRUE(mute.Open(server->WsPorts()[0]));
  ASSERT_TRUE(victim.Exchange(1));
  EXPECT_FALSE(halfway.closed || mute.closed);
  clock.ms += ShardLimits{}.helloTimeoutMs;
  EXPECT_TRUE(halfway.PumpUntilClosed());
  EXPECT_TRUE(mute.PumpUntilClosed());
  EXPECT_EQ(mute.closeCode, 4000 + kNoHelloCode);
  EXPECT_TRUE(victim.Exchange(20));
}

TEST(WsHostile, AReaderThatTakesNothingIsLetGoPastItsQueueBound) {
  QuietLog quiet;
  ShardLimits limits;
  limits.softQueueBytes = 8 * 1024;
  limits.hardQueueBytes = 32 * 1024;
  limits.wsSendBufferBytes = 4 * 1024;
  auto server = StartServer(1, {}, limits, true);
  ASSERT_TRUE(server);
  MixedRoom victim;
  ASSERT_TRUE(victim.Open(*server));
  RawPeer sender;
  ASSERT_TRUE(sender.Greet(server->Port()));
  sender.Send(CreateRoom{"flood", {2}});
  ASSERT_TRUE(sender.PumpUntil([&] { return sender.Count<Joined>() == 1; }));
  WsTestClient slow(nullptr, 4096);
  ASSERT_TRUE(slow.Greet(server->WsPorts()[0]));
  slow.Send(JoinRoom{"flood"});
  ASSERT_TRUE(slow.PumpUntil([&] { return slow.Count<Joined>() == 1; }));

  // 120 KB of calls to a member that reads nothing more: past the hard bound it goes.
  const ValueList chunk(3, std::string(1000, 'x'));
  for (int i = 0; i < 40; ++i) sender.Send(Rpc{1, 1, "Big", Target::Others, 0, chunk});
  ASSERT_TRUE(sender.PumpUntil([&] { return sender.Count<PlayerLeft>() == 1; }));
  EXPECT_EQ(server->Stats()[0]->drops[kTooSlowCode].load(), 1u);
  EXPECT_TRUE(slow.PumpUntilClosed());
  EXPECT_TRUE(victim.Exchange(20));
}

TEST(WsHostile, AConnectionFloodFromManyAddressesMeetsEachAddresssBound) {
  ShardLimits limits;
  limits.maxConnectionsPerAddress = 4;
  auto server = StartServer(1, {}, limits, true);
  ASSERT_TRUE(server);
  MixedRoom victim;
  ASSERT_TRUE(victim.Open(*server));
  std::vector<std::unique_ptr<WsTestClient>> kept, refused;
  for (int a = 2; a < 10; ++a) {
    const std::string address = "127.0.0." + std::to_string(a);
    for (int i = 0; i < 6; ++i) {
      auto c = std::make_unique<WsTestClient>(address.c_str());
      if (i < 4) {
        ASSERT_TRUE(c->Open(server->WsPorts()[0])) << address << " #" << i;
        kept.push_back(std::move(c));
      } else {
        ASSERT_TRUE(c->Dial(server->WsPorts()[0]));
        refused.push_back(std::move(c));
      }
    }
  }
  for (auto& c : refused) EXPECT_TRUE(c->PumpUntilClosed());
  for (auto& c : kept) EXPECT_FALSE(c->closed);
  EXPECT_TRUE(victim.Exchange(20));
}

}  // namespace
}  // namespace net::testing
