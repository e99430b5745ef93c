// Reliable calls through a link that loses, delays and reorders datagrams arrive once each and in order.
#include <gtest/gtest.h>

#include "../room_test_support.h"
#include "lossy_relay.h"

namespace net::testing {
namespace {

TEST(LossyLink, EveryReliableCallArrivesExactlyOnceAndInOrderFromEachSender) {
  auto server = StartServer();
  ASSERT_TRUE(server);
  LossyRelay relay(server->Port(), 0.10, 20, 12345);
  Recorder a, b;
  ASSERT_TRUE(ConnectAll(relay.Port(), {&a, &b}));
  for (Recorder* r : {&a, &b}) ASSERT_TRUE(Join(*r, [](RoomClient& x) { return x.JoinOrCreateRoom("lossy", {}); }));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.entered.size() == 1; }));

  constexpr int kCalls = 300, kPerFrame = 6;
  auto received = [](const Recorder& r) {
    std::vector<int32_t> seq;
    for (const Rpc& m : r.rpcs) seq.push_back(*m.args.at(0).Get<int32_t>());
    return seq;
  };
  int sent = 0;
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
    for (int i = 0; i < kPerFrame && sent < kCalls; ++i, ++sent) {
      a.client.SendRpc(1, "Seq", Target::Others, {int32_t{sent}});
      b.client.SendRpc(1, "Seq", Target::Others, {int32_t{sent}});
    }
    return a.rpcs.size() >= kCalls && b.rpcs.size() >= kCalls;
  }));
  // One more call each, so that a duplicate of any earlier one would have arrived before it.
  a.client.SendRpc(1, "Seq", Target::Others, {int32_t{kCalls}});
  b.client.SendRpc(1, "Seq", Target::Others, {int32_t{kCalls}});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return received(a).back() == kCalls && received(b).back() == kCalls; }));
  std::vector<int32_t> expected(kCalls + 1);
  for (int i = 0; i <= kCalls; ++i) expected[i] = i;
  EXPECT_EQ(received(a), expected);
  EXPECT_EQ(received(b), expected);
  EXPECT_GT(relay.Dropped(), 0);
}

}  // namespace
}  // namespace net::testing
