// The WebSocket side of the room server: web players meet native ones in the same rooms, are sent to the WebSocket
// port of a room's shard, take their seats back, and fall under the match's silence rule as ENet peers do.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/protocol/shard_map.h"
#include "../room_test_support.h"
#include "../ws_test_client.h"

namespace net::testing {
namespace {

constexpr int32_t kMatchView = 1;
const RoomOptions kTwo{2, true, true, 0, 60000};

struct Meeting {
  const char* name;
  bool random;      // a random room, else the private code "4321"
  bool webFirst;    // the web player makes the room, the native one joins it
};

void PrintTo(const Meeting& m, std::ostream* out) { *out << m.name; }

class WsMeeting : public ::testing::TestWithParam<Meeting> {};

TEST_P(WsMeeting, AWebPlayerAndANativePlayerShareTheRoomAndHearEachOther) {
  const Meeting& m = GetParam();
  auto server = StartServer(1, {}, {}, true);
  ASSERT_TRUE(server);
  Recorder native;
  ASSERT_TRUE(ConnectAll(server->Port(), {&native}));
  WsTestClient web;
  ASSERT_TRUE(web.Greet(server->WsPorts()[0]));

  auto nativeJoins = [&] {
    return Join(native, [&](RoomClient& c) {
      return m.random ? c.JoinRandomOrCreateRoom(kTwo) : m.webFirst ? c.JoinRoom("4321") : c.CreateRoom("4321", kTwo);
    });
  };
  auto webJoins = [&] {
    web.Send(m.random ? Message{JoinRandomOrCreate{kTwo}}
                      : m.webFirst ? Message{CreateRoom{"4321", kTwo}} : Message{JoinRoom{"4321"}});
    return web.PumpUntil([&] { return web.Count<Joined>() + web.Count<JoinFailed>() > 0; }) &&
           web.Count<Joined>() == 1;
  };
  if (m.webFirst) {
    ASSERT_TRUE(webJoins());
    ASSERT_TRUE(nativeJoins());
  } else {
    ASSERT_TRUE(nativeJoins());
    ASSERT_TRUE(webJoins());
  }
  const Joined joined = web.Last<Joined>();
  EXPECT_EQ(joined.name, native.client.RoomName());
  EXPECT_EQ(joined.created, m.webFirst);
  ASSERT_TRUE(PumpUntil({&native}, {&web}, [&] { return native.client.Players().size() == 2; }));

  native.client.SendRpc(kMatchView, "Hit", Target::Others, {int32_t{7}});
  web.Send(Rpc{joined.actor, kMatchView, "Miss", Target::Others, 0, {int32_t{9}}});
  ASSERT_TRUE(PumpUntil({&native}, {&web}, [&] { return web.Count<Rpc>() == 1 && native.rpcs.size() == 1; }));
  EXPECT_EQ(web.Last<Rpc>().method, "Hit");
  EXPECT_EQ(web.Last<Rpc>().sender, native.client.LocalActor());
  EXPECT_EQ(native.rpcs[0].method, "Miss");
  EXPECT_EQ(native.rpcs[0].sender, joined.actor);
}

INSTANTIATE_TEST_SUITE_P(WsSide, WsMeeting,
                         ::testing::Values(Meeting{"RandomNativeFirst", true, false},
                                           Meeting{"RandomWebFirst", true, true},
                                           Meeting{"CodeNativeFirst", false, false},
                                           Meeting{"CodeWebFirst", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WsSide, OnlyAnUpgradeAtTheRootPathIsTaken) {
  auto server = StartServer(1, {}, {}, true);
  ASSERT_TRUE(server);
  WsTestClient elsewhere, root;
  EXPECT_FALSE(elsewhere.Open(server->WsPorts()[0], "/rooms"));
  EXPECT_EQ(elsewhere.status, 404);
  EXPECT_TRUE(elsewhere.PumpUntilClosed());
  EXPECT_TRUE(root.Greet(server->WsPorts()[0]));
}

TEST(WsSide, ARedirectNamesTheWebSocketPortAndAKeptSeatIsTakenBackOverANewConnection) {
  auto server = StartServer(2, {}, {}, true);
  ASSERT_TRUE(server);
  const std::vector<uint16_t> ws = server->WsPorts();
  ASSERT_EQ(ws.size(), 2u);
  EXPECT_NE(ws[0], server->Ports()[0]);
  std::string name;
  for (int i = 0; name.empty() || HomeShard("carrom_v1", name, 2) != 1; ++i) name = "code" + std::to_string(i);

  WsTestClient entry;
  ASSERT_TRUE(entry.Greet(ws[0]));
  entry.Send(JoinOrCreate{name, kTwo});
  ASSERT_TRUE(entry.PumpUntil([&] { return entry.Count<Redirect>() == 1; }));
  EXPECT_EQ(entry.Last<Redirect>().port, ws[1]);

  Joined seat;
  {
    WsTestClient home;
    ASSERT_TRUE(home.Greet(ws[1]));
    home.Send(JoinOrCreate{name, kTwo});
    ASSERT_TRUE(home.PumpUntil([&] { return home.Count<Joined>() == 1; }));
    seat = home.Last<Joined>();
  }
  Recorder native;
  ASSERT_TRUE(ConnectAll(server->Port(), {&native}));
  ASSERT_TRUE(Join(native, [&](RoomClient& c) { return c.JoinRoom(name); }));
  ASSERT_EQ(native.client.Players().count(seat.actor), 1u);
  ASSERT_TRUE(PumpUntil({&native}, [&] { return !native.client.Players().at(seat.actor).active; }))
      << "the web player's dropped link was not noticed";

  WsTestClient back;
  ASSERT_TRUE(back.Greet(ws[1]));
  back.Send(Rejoin{name, seat.actor, seat.token});
  ASSERT_TRUE(back.PumpUntil([&] { return back.Count<Joined>() + back.Count<JoinFailed>() > 0; }));
  ASSERT_EQ(back.Count<Joined>(), 1u);
  EXPECT_EQ(back.Last<Joined>().actor, seat.actor);
  ASSERT_TRUE(PumpUntil({&native}, {&back}, [&] { return native.client.Players().at(seat.actor).active; }));
}

// A web player whose page stops in a match is let go as a silent native one is (about 1.5 s); WebSocket pings are
// answered, but they are no sign of the game.
TEST(WsSide, AMatchPlayerWhosePageSendsOnlyWebSocketPingsIsLetGo) {
  auto server = StartServer(1, {}, {}, true);
  ASSERT_TRUE(server);
  Recorder native;
  ASSERT_TRUE(ConnectAll(server->Port(), {&native}));
  ASSERT_TRUE(Join(native, [&](RoomClient& c) { return c.CreateRoom("match", kTwo); }));
  WsTestClient web;
  ASSERT_TRUE(web.Greet(server->WsPorts()[0]));
  web.Send(JoinRoom{"match"});
  ASSERT_TRUE(web.PumpUntil([&] { return web.Count<Joined>() == 1; }));
  ASSERT_TRUE(native.client.SetRoomFlags(false, false));
  ASSERT_TRUE(PumpUntil({&native}, {&web}, [&] { return web.Count<RoomUpdated>() == 1; }));

  const auto silent = std::chrono::steady_clock::now();
  auto nextPing = silent;
  while (native.left.empty() && std::chrono::steady_clock::now() - silent < std::chrono::milliseconds(4000)) {
    if (std::chrono::steady_clock::now() >= nextPing) {
      web.SendFrame(0x9, {'h', 'i'});
      nextPing += std::chrono::milliseconds(100);
    }
    native.client.Service();
    web.Poll();
  }
  EXPECT_GT(web.pongs, 0);
  EXPECT_EQ(native.left, std::vector<int32_t>{web.Last<Joined>().actor}) << "not let go within 4 s";
  EXPECT_TRUE(native.disconnects.empty());
  ASSERT_TRUE(web.PumpUntilClosed());
  EXPECT_EQ(web.closeCode, 4000 + kTooSlowCode);
}

}  // namespace
}  // namespace net::testing
