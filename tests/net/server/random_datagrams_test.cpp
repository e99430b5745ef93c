// A live server takes 10,000 random datagrams, raw and inside ENet connections, and its rooms carry on.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

#include "../room_test_support.h"
#include "net/protocol/messages.h"

namespace net::testing {
namespace {

void SendRawUdp(uint16_t port, std::mt19937& random, int count) {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<uint8_t> buf(1400);
  for (int i = 0; i < count; ++i) {
    size_t n = std::uniform_int_distribution<size_t>(0, buf.size())(random);
    for (size_t k = 0; k < n; ++k) buf[k] = static_cast<uint8_t>(random());
    sendto(s, buf.data(), n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  close(s);
}

// Random payloads through real ENet connections, so that they reach the message decoder. Half of them start with
// the protocol version and a valid kind, to get past the first checks. Each peer stays under the rate limit.
void SendThroughEnet(uint16_t port, std::mt19937& random, int peers, int perPeer) {
  ENetHost* host = enet_host_create(nullptr, peers, kChannelCount, 0, 0);
  ASSERT_TRUE(host);
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  for (int p = 0; p < peers; ++p) enet_host_connect(host, &address, kChannelCount, 0);
  ENetEvent event;
  int connected = 0;
  // The server greets each peer; greetings that arrive while others still connect are freed here.
  for (int round = 0; round < 2000 && connected < peers; ++round) {
    if (enet_host_service(host, &event, 1) <= 0) continue;
    if (event.type == ENET_EVENT_TYPE_CONNECT) ++connected;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  }
  ASSERT_EQ(connected, peers);
  std::vector<uint8_t> buf(600);
  for (size_t p = 0; p < host->peerCount; ++p) {
    for (int i = 0; i < perPeer; ++i) {
      size_t n = std::uniform_int_distribution<size_t>(0, buf.size())(random);
      for (size_t k = 0; k < n; ++k) buf[k] = static_cast<uint8_t>(random());
      if (n >= 2 && i % 2 == 0) {
        buf[0] = kProtocolVersion;
        buf[1] = static_cast<uint8_t>(random() % std::variant_size_v<Message>);
      }
      ENetPacket* packet = enet_packet_create(buf.data(), n, ENET_PACKET_FLAG_RELIABLE);
      if (enet_peer_send(&host->peers[p], i % 2, packet) != 0) enet_packet_destroy(packet);
    }
    enet_host_flush(host);
  }
  for (int round = 0; round < 200; ++round)  // the server's refusals come back
    if (enet_host_service(host, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
      enet_packet_destroy(event.packet);
  for (size_t p = 0; p < host->peerCount; ++p) enet_peer_disconnect_now(&host->peers[p], 0);
  enet_host_destroy(host);
}

TEST(RandomDatagrams, ExistingRoomsKeepWorkingAfterTenThousandRandomDatagrams) {
  QuietLog quiet;
  auto server = StartServer();
  ASSERT_TRUE(server);
  Recorder a, b;
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b}));
  for (Recorder* r : {&a, &b}) ASSERT_TRUE(Join(*r, [](RoomClient& x) { return x.JoinOrCreateRoom("steady", {}); }));

  std::mt19937 random(2024);
  SendRawUdp(server->Port(), random, 5000);
  SendThroughEnet(server->Port(), random, 20, 250);

  ASSERT_TRUE(a.client.SendRpc(1, "StillThere", Target::Others, {int32_t{1}}));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.rpcs.size() == 1; }));
  EXPECT_EQ(b.rpcs[0].sender, 1);
  Recorder late;
  ASSERT_TRUE(ConnectAll(server->Port(), {&late}));
  ASSERT_TRUE(Join(late, [](RoomClient& x) { return x.JoinRoom("steady"); }));
  EXPECT_EQ(late.client.LocalActor(), 3);
  EXPECT_TRUE(a.disconnects.empty());
  EXPECT_TRUE(b.disconnects.empty());
}

}  // namespace
}  // namespace net::testing
