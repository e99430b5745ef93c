// A live server against peers that abuse the transport: a member that reads too slowly, giant packets left
// unfinished, connections that never say hello or come in floods from one address, and more players than the
// shards can take. Limits are shrunk (ShardLimits) so that each shows with a few peers.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "../room_test_support.h"

namespace net::testing {
namespace {

constexpr int32_t kMatchView = 1;

// Two players in room "victim" that exchange calls, to show that nothing of theirs is lost.
struct VictimRoom {
  Recorder a, b;
  bool Open(uint16_t port) {
    return ConnectAll(port, {&a, &b}) && Join(a, [](RoomClient& r) { return r.CreateRoom("victim", {2}); }) &&
           Join(b, [](RoomClient& r) { return r.JoinRoom("victim"); });
  }
  bool Exchange(int calls) {
    for (int i = 0; i < calls; ++i) a.client.SendRpc(kMatchView, "Tick", Target::Others, {int32_t{i}});
    return PumpUntil({&a, &b}, [&] { return b.rpcs.size() >= static_cast<size_t>(calls); }) &&
           b.rpcs.size() == static_cast<size_t>(calls) && b.disconnects.empty() && a.disconnects.empty();
  }
};

TEST(TransportLimits, AMemberThatReadsTooSlowlyIsDisconnectedAndTheRoomsAroundItCarryOn) {
  QuietLog quiet;
  ShardLimits limits;
  limits.softQueueBytes = 8 * 1024;
  limits.hardQueueBytes = 32 * 1024;
  auto server = StartServer(1, {}, limits);
  ASSERT_TRUE(server);
  VictimRoom victim;
  ASSERT_TRUE(victim.Open(server->Port()));
  RawPeer sender, slow;
  ASSERT_TRUE(sender.Greet(server->Port()));
  ASSERT_TRUE(slow.Greet(server->Port()));
  sender.Send(CreateRoom{"flood", {2}});
  ASSERT_TRUE(sender.PumpUntil([&] { return sender.Count<Joined>() == 1; }));
  slow.Send(JoinRoom{"flood"});
  ASSERT_TRUE(slow.PumpUntil([&] { return slow.Count<Joined>() == 1; }));

  // 120 KB of calls to a member that stops reading: past the hard bound it goes, with its reason.
  const ValueList chunk(3, std::string(1000, 'x'));
  for (int i = 0; i < 40; ++i) sender.Send(Rpc{1, kMatchView, "Big", Target::Others, 0, chunk});
  ASSERT_TRUE(sender.PumpUntil([&] { return sender.Count<PlayerLeft>() == 1; }));
  ASSERT_TRUE(slow.PumpUntil([&] { return slow.disconnectData.has_value(); }));
  EXPECT_EQ(*slow.disconnectData, kTooSlowCode);
  EXPECT_TRUE(victim.Exchange(20));
}

TEST(TransportLimits, AConnectionOrAnAddressSendingPastItsBytesIsLetGo) {
  QuietLog quiet;
  ManualClock clock;  // standing still: no budget comes back
  ShardLimits limits;
  limits.connectionByteBurst = 16 * 1024;
  limits.addressByteBurst = 32 * 1024;
  auto server = StartServer(1, clock.Server(), limits);
  ASSERT_TRUE(server);
  VictimRoom victim;  // from the same address, spending a little of its budget
  ASSERT_TRUE(victim.Open(server->Port()));
  const ValueList chunk(3, std::string(1000, 'x'));
  // True when the peer was let go; a ping behind the calls shows otherwise that they were all taken.
  auto flood = [&](RawPeer& p, int calls) {
    for (int i = 0; i < calls; ++i) p.Send(Rpc{0, kMatchView, "Big", Target::Others, 0, chunk});
    p.Send(ClockPing{0});
    p.PumpUntil([&] { return p.disconnectData || p.Count<ClockPong>() > 0; });
    return p.disconnectData.has_value();
  };
  RawPeer greedy, second, third;
  for (RawPeer* p : {&greedy, &second, &third}) ASSERT_TRUE(p->Greet(server->Port()));
  ASSERT_TRUE(flood(greedy, 6));  // 18 KB of its own 16
  EXPECT_EQ(*greedy.disconnectData, kTooMuchCode);
  EXPECT_FALSE(flood(second, 4));  // 12 KB: within both budgets
  ASSERT_TRUE(flood(third, 4));     // the address's 32 KB are spent now
  EXPECT_EQ(*third.disconnectData, kTooMuchCode);
}

TEST(TransportLimits, AnUnfinishedGiantPacketHoldsNothing) {
  QuietLog quiet;
  auto server = StartServer();
  ASSERT_TRUE(server);
  VictimRoom victim;
  ASSERT_TRUE(victim.Open(server->Port()));
  constexpr size_t kGiant = 16 << 20;
  constexpr int kPeers = 3;
  RawPeer giants[kPeers];
  std::vector<ENetPacket*> packets;
  for (RawPeer& g : giants) {
    ASSERT_TRUE(g.Greet(server->Port()));
    packets.push_back(enet_packet_create(nullptr, kGiant, ENET_PACKET_FLAG_RELIABLE));
  }
  size_t before = HeapBytes();
  // Each sends a window of fragments of a 16 MB packet and then nothing: the rest never comes.
  for (int k = 0; k < kPeers; ++k) {
    ASSERT_EQ(enet_peer_send(giants[k].peer, kReliableChannel, packets[k]), 0);
    enet_host_flush(giants[k].host);
  }
  ASSERT_TRUE(victim.Exchange(10));  // the server has read the fragments meanwhile
  size_t after = HeapBytes();
  // ENet allocates a reassembly buffer of the announced size at the first fragment: 48 MB if it takes them.
  EXPECT_LT(after, before + kGiant) << (after - before) << " bytes more";
}

TEST(TransportLimits, ConnectionsThatNeverSayHelloAreDroppedAndOneAddressHasABound) {
  QuietLog quiet;
  ManualClock clock;
  ShardLimits limits;
  limits.maxConnectionsPerAddress = 3;
  auto server = StartServer(1, clock.Server(), limits);
  ASSERT_TRUE(server);
  RawPeer silent[3], oneTooMany;
  for (RawPeer& p : silent) ASSERT_TRUE(p.Connect(server->Port()));
  EXPECT_FALSE(oneTooMany.Connect(server->Port(), 500));

  clock.ms += limits.helloTimeoutMs;
  for (RawPeer& p : silent) {
    ASSERT_TRUE(p.PumpUntil([&] { return p.disconnectData.has_value(); }));
    EXPECT_EQ(*p.disconnectData, kNoHelloCode);
  }
  // Their slots are free again: a player gets in.
  Recorder player;
  ASSERT_TRUE(ConnectAll(server->Port(), {&player}));
}

TEST(TransportLimits, APlayerWhoCannotBePlacedGoesToAnotherShardOrIsToldWhy) {
  QuietLog quiet;
  ShardLimits limits;
  limits.maxClients = 2;
  auto server = StartServer(2, {}, limits);
  ASSERT_TRUE(server);
  Recorder players[4], late;
  // Four players fill both shards, wherever each first connected.
  for (Recorder& p : players) ASSERT_TRUE(ConnectAll(server->Port(), {&p}));
  ASSERT_TRUE(late.client.Connect("127.0.0.1", server->Port()));
  ASSERT_TRUE(PumpUntil({&late}, [&] { return !late.disconnects.empty(); }));
  EXPECT_EQ(late.disconnects[0], DisconnectCause::ServerFull);
  EXPECT_EQ(late.connected, 0);

  // Sent to a full shard for a room there, a player is heard out, and with no shard to make its room on it hears
  // the same.
  RawPeer placed;
  ASSERT_TRUE(placed.Greet(server->Port()));
  placed.Send(JoinOrCreate{"4821", {2}});
  ASSERT_TRUE(placed.PumpUntil([&] { return placed.disconnectData.has_value(); }));
  EXPECT_EQ(*placed.disconnectData, kServerFullCode);
}

// Bandwidth-limit commands in the datagrams a host receives: its intercept walks each datagram's commands.
std::atomic<int> gBandwidthLimits{0};
int ENET_CALLBACK CountBandwidthLimits(ENetHost* host, ENetEvent*) {
  const uint8_t* data = host->receivedData;
  size_t size = host->receivedDataLength, at = 2;
  if (size < 2) return 0;
  if (data[0] & (ENET_PROTOCOL_HEADER_FLAG_SENT_TIME >> 8)) at = sizeof(ENetProtocolHeader);
  while (at < size) {
    uint8_t command = data[at] & ENET_PROTOCOL_COMMAND_MASK;
    size_t length = enet_protocol_command_size(data[at]);
    if (length == 0 || at + length > size) break;
    if (command == ENET_PROTOCOL_COMMAND_BANDWIDTH_LIMIT) ++gBandwidthLimits;
    // Commands that carry data give its length after the command header (a reliable one) or after a sequence
    // number (the others).
    bool carries = command >= ENET_PROTOCOL_COMMAND_SEND_RELIABLE && command <= ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED;
    if (carries || command == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT) {
      size_t field = at + (command == ENET_PROTOCOL_COMMAND_SEND_RELIABLE ? 4 : 6);
      length += static_cast<size_t>(data[field] << 8 | data[field + 1]);
    }
    at += length;
  }
  return 0;
}

// With no bandwidth limits, ENet's throttle re-sends each peer "no limit" whenever anyone came or went: on a full
// shard, a burst of one datagram per peer that held up every room behind it for milliseconds.
TEST(TransportLimits, OthersComingAndGoingSendAnIdleMemberNothing) {
  auto server = StartServer();
  ASSERT_TRUE(server);
  RawPeer idle;
  ASSERT_TRUE(idle.Greet(server->Port()));
  idle.host->intercept = &CountBandwidthLimits;
  gBandwidthLimits = 0;
  for (int i = 0; i < 3; ++i) {
    RawPeer other;
    ASSERT_TRUE(other.Greet(server->Port()));
  }
  // ENet's throttle runs once a second: past it, whatever it would send has arrived.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  idle.PumpUntil([&] { return std::chrono::steady_clock::now() > end; });
  EXPECT_EQ(gBandwidthLimits, 0);
  EXPECT_TRUE(idle.connected);
}

}  // namespace
}  // namespace net::testing
