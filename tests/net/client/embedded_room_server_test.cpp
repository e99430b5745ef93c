/*
 * Covers how a game settles on a room server: a configured address is parsed and used, and
 * otherwise a server on the given local port serves, whether started by this call or already
 * listening. The first two tests look only at the returned address. The others connect real
 * clients and enter rooms, which proves that a server answers there.
 */
#include "net/client/embedded_room_server.h"

#include <gtest/gtest.h>

#include "../room_test_support.h"

namespace net::testing {
namespace {

TEST(RoomAddress, ParsesHostAndPortOnly) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    uint16_t port;
  };
  // The accepted ports end at 65535 and begin at 1, so 65536 and 0 are both refused. The last case
  // shows that 50x0 is not cut short to port 50.
  const Case cases[] = {{"127.0.0.1:47810", true, "127.0.0.1", 47810}, {"rooms.example:1", true, "rooms.example", 1},
                        {"host:65536", false, "", 0},                    {"host:0", false, "", 0},
                        {"host:", false, "", 0},                         {":5000", false, "", 0},
                        {"host", false, "", 0},                          {"host:50x0", false, "", 0}};
  for (const Case& c : cases) {
    std::optional<RoomAddress> a = ParseRoomAddress(c.text);
    ASSERT_EQ(a.has_value(), c.ok) << c.text;
    if (!a) continue;
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
  }
}

TEST(EmbeddedRoomServer, AConfiguredAddressIsUsedAsItIs) {
  std::optional<RoomAddress> a = EnsureRoomServer({"10.1.2.3:4000", 1});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->host, "10.1.2.3");
  EXPECT_EQ(a->port, 4000);
  QuietLog quiet;
  // An address that does not parse gives no result; the call does not fall back to the port beside
  // it.
  EXPECT_FALSE(EnsureRoomServer({"nonsense", 1}));
}

// A free port: bind a server on port 0, read the port, let it go.
uint16_t FreePort() {
  // Gives 0 when no server could start, which the caller checks before using the port.
  auto probe = StartServer();
  return probe ? probe->Port() : 0;
}

TEST(EmbeddedRoomServer, TwoGamesOnOneMachineMeetOnTheEmbeddedServer) {
  uint16_t port = FreePort();
  ASSERT_NE(port, 0);
  std::optional<RoomAddress> first = EnsureRoomServer({"", port});
  // The port is already served by the first call, so this one must return it again instead of
  // failing to bind.
  std::optional<RoomAddress> again = EnsureRoomServer({"", port});
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first->port, port);
  EXPECT_EQ(again->port, port);
  Recorder a, b;
  ASSERT_TRUE(ConnectAll(first->port, {&a, &b}));
  ASSERT_TRUE(Join(a, [](RoomClient& r) { return r.CreateRoom("4821", {}); }));
  // A join by code succeeds only where a's room exists, so both clients have reached the same
  // server.
  ASSERT_TRUE(Join(b, [](RoomClient& r) { return r.JoinRoom("4821"); }));
}

TEST(EmbeddedRoomServer, APortHeldByAnotherGameProcessIsUsedNotTaken) {
  auto other = StartServer();  // stands for the server inside another game process
  ASSERT_TRUE(other);
  std::optional<RoomAddress> a = EnsureRoomServer({"", other->Port()});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->port, other->Port());
  Recorder r;
  ASSERT_TRUE(ConnectAll(a->port, {&r}));
  ASSERT_TRUE(Join(r, [](RoomClient& c) { return c.CreateRoom("here", {}); }));
}

}  // namespace
}  // namespace net::testing
