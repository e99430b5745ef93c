// RoomClient against a live RoomServer on loopback: rooms, players, the master, and the callbacks of each.
#include "net/client/room_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../mute_port.h"
#include "../room_test_support.h"
#include "net/protocol/limits.h"

namespace net::testing {
namespace {

// Two seats, hidden from random joins, and kept for 120000 ms once nobody is in it. The tests that
// move the clock depend on that last number: after 119000 ms the room must still be there, after
// 120000 ms it must be gone.
RoomOptions PrivateRoom() {
  RoomOptions o;
  o.maxPlayers = 2;
  o.visible = false;
  o.emptyRoomTtlMs = 120000;
  return o;
}

class RoomClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = StartServer(1, clock.Server());
    ASSERT_TRUE(server);
  }
  // Members are destroyed in reverse order, so the recorders go first, then the server, and last
  // the clock from which SetUp took the server's time source. Keep this order when adding members.
  ManualClock clock;
  std::unique_ptr<RoomServer> server;
  Recorder a, b, c;
};

TEST_F(RoomClientTest, RandomJoinFindsNoRoomThenCreatesOneThatTheNextRandomJoinFinds) {
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b}));
  a.client.SetNickname("Asha");
  a.client.SetPlayerProperties({{"pic", "Empty:3"}, {"striker", int32_t{2}}});
  // The server has no rooms yet, so the join must fail with a code of its own rather than create a
  // room by itself.
  EXPECT_FALSE(Join(a, [](RoomClient& r) { return r.JoinRandomRoom(2); }));
  ASSERT_EQ(a.joinFailures, std::vector{JoinError::NoRandomRoom});
  RoomOptions two;
  two.maxPlayers = 2;
  ASSERT_TRUE(Join(a, [&](RoomClient& r) { return r.CreateRoom("", two); }));
  EXPECT_EQ(a.created, 1);
  EXPECT_FALSE(a.client.RoomName().empty());
  EXPECT_EQ(a.client.LocalActor(), 1);
  EXPECT_TRUE(a.client.IsMasterClient());

  // The 2 asked for here equals the maxPlayers of the room that `a` created, which is what makes
  // it a match.
  ASSERT_TRUE(Join(b, [](RoomClient& r) { return r.JoinRandomRoom(2); }));
  EXPECT_EQ(b.created, 0);
  EXPECT_EQ(b.client.RoomName(), a.client.RoomName());
  EXPECT_EQ(b.client.LocalActor(), 2);
  EXPECT_FALSE(b.client.IsMasterClient());
  EXPECT_EQ(b.client.PlayerCount(), 2);
  // `a` set its nickname and properties before it was in any room, so `b` sees them here only if
  // the client kept them and passed them on when it entered.
  const Player& asha = b.client.Players().at(1);
  EXPECT_EQ(asha.nickname, "Asha");
  EXPECT_EQ(asha.properties.at("striker"), Value(int32_t{2}));
  EXPECT_EQ(asha.properties.at("pic"), Value("Empty:3"));
  // The join finishing on `b` says nothing about `a`, whose notice travels on its own connection
  // and has to be pumped in.
  ASSERT_TRUE(PumpUntil({&a}, [&] { return !a.entered.empty(); }));
  EXPECT_EQ(a.entered, std::vector<int32_t>{2});
}

TEST_F(RoomClientTest, PlayerLimitAndGameVersionKeepRandomJoinsApart) {
  Recorder other("carrom_v2");
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b, &other}));
  RoomOptions two;
  two.maxPlayers = 2;
  ASSERT_TRUE(Join(a, [&](RoomClient& r) { return r.CreateRoom("lobby", two); }));
  // The lobby has a free seat, but its limit is 2 and not 4, so the search passes it over.
  EXPECT_FALSE(Join(b, [](RoomClient& r) { return r.JoinRandomRoom(4); }));
  EXPECT_FALSE(Join(other, [](RoomClient& r) { return r.JoinRandomRoom(2); }));
  // Names are looked up within one game version: "lobby" exists for the others, yet this client is
  // told NoSuchRoom.
  EXPECT_FALSE(Join(other, [](RoomClient& r) { return r.JoinRoom("lobby"); }));
  // The extra parentheses keep the comma inside the braces from being read as a separator of macro
  // arguments.
  EXPECT_EQ(other.joinFailures, (std::vector{JoinError::NoRandomRoom, JoinError::NoSuchRoom}));
  // A limit of 0 matches a room of any size, so the search that failed with 4 now finds the lobby.
  EXPECT_TRUE(Join(b, [](RoomClient& r) { return r.JoinRandomRoom(0); }));
}

TEST_F(RoomClientTest, PrivateRoomOutlivesItsCreatorAndTheNextPlayerBecomesItsMaster) {
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b}));
  ASSERT_TRUE(Join(a, [](RoomClient& r) { return r.JoinOrCreateRoom("4821", PrivateRoom()); }));
  EXPECT_EQ(a.created, 1);
  // The leave has no answer to wait for. The random join after it serves as one: its refusal shows
  // that the server has already handled the leave, so the room's empty time began before the clock
  // is moved.
  a.client.LeaveRoom();
  EXPECT_FALSE(Join(a, [](RoomClient& r) { return r.JoinRandomRoom(2); }));  // invisible; answered after the leave
  // One second short of the room's 120000 ms.
  clock.ms += 119000;
  ASSERT_TRUE(Join(b, [](RoomClient& r) { return r.JoinRoom("4821"); }));
  EXPECT_EQ(b.client.PlayerCount(), 1);
  EXPECT_EQ(b.client.LocalActor(), 2);  // actor 1 is never given again
  EXPECT_TRUE(b.client.IsMasterClient());
}

TEST_F(RoomClientTest, EmptyPrivateRoomGoesAwayWhenItsLifetimeRunsOut) {
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b}));
  ASSERT_TRUE(Join(a, [](RoomClient& r) { return r.JoinOrCreateRoom("4821", PrivateRoom()); }));
  a.client.LeaveRoom();
  EXPECT_FALSE(Join(a, [](RoomClient& r) { return r.JoinRandomRoom(2); }));  // answered after the leave
  // Exactly the lifetime and not a millisecond more, which fixes the boundary: a room is gone as
  // soon as its empty time equals the limit.
  clock.ms += 120000;
  EXPECT_FALSE(Join(b, [](RoomClient& r) { return r.JoinRoom("4821"); }));
  EXPECT_EQ(b.joinFailures, std::vector{JoinError::NoSuchRoom});
}

TEST_F(RoomClientTest, FullAndClosedRoomsAreRefusedWithTheirCode) {
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b, &c}));
  ASSERT_TRUE(Join(a, [](RoomClient& r) { return r.JoinOrCreateRoom("4821", PrivateRoom()); }));
  // The name is already in use, so the same call now joins instead of creating. That takes the
  // second of two seats and sets up the RoomFull case for `c`.
  ASSERT_TRUE(Join(b, [](RoomClient& r) { return r.JoinOrCreateRoom("4821", PrivateRoom()); }));
  EXPECT_EQ(b.created, 0);
  EXPECT_FALSE(Join(c, [](RoomClient& r) { return r.JoinRoom("4821"); }));
  EXPECT_FALSE(Join(c, [](RoomClient& r) { return r.JoinRoom("9999"); }));
  // CreateRoom never falls back to joining, so a name in use is refused as NameTaken, not as
  // RoomFull.
  EXPECT_FALSE(Join(c, [](RoomClient& r) { return r.CreateRoom("4821", {}); }));
  RoomOptions roomy;
  ASSERT_TRUE(Join(c, [&](RoomClient& r) { return r.CreateRoom("open", roomy); }));
  ASSERT_TRUE(c.client.SetRoomFlags(false, false));
  // `b` may only try once the closing has taken effect, so wait until the room options held by `c`
  // show it.
  ASSERT_TRUE(PumpUntil({&c}, [&] { return !c.client.CurrentRoomOptions().open; }));
  // This also frees a seat in "4821". The random join below must still find nothing, because that
  // room is invisible and "open" is closed and hidden.
  b.client.LeaveRoom();
  EXPECT_FALSE(Join(b, [](RoomClient& r) { return r.JoinRoom("open"); }));
  EXPECT_FALSE(Join(b, [](RoomClient& r) { return r.JoinRandomRoom(0); }));
  EXPECT_EQ(c.joinFailures, (std::vector{JoinError::RoomFull, JoinError::NoSuchRoom, JoinError::NameTaken}));
  EXPECT_EQ(b.joinFailures, (std::vector{JoinError::RoomClosed, JoinError::NoRandomRoom}));
}

// Needs its own settings, so it starts a server directly instead of using the fixture. With
// maxRooms at 1, the first creation uses up the whole allowance.
TEST(RoomLimit, CreationsPastTheRoomLimitAreRefusedWithTheirCode) {
  ServerSettings settings;
  settings.limits.maxRooms = 1;
  auto server = RoomServer::Start(settings);
  ASSERT_TRUE(server);
  Recorder a, b;
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b}));
  ASSERT_TRUE(Join(a, [](RoomClient& r) { return r.CreateRoom("one", {}); }));
  EXPECT_FALSE(Join(b, [](RoomClient& r) { return r.CreateRoom("two", {}); }));
  // The room does not exist, so this call amounts to a creation and meets the same limit. The last
  // call of the test names an existing room, creates nothing and gets through.
  EXPECT_FALSE(Join(b, [](RoomClient& r) { return r.JoinOrCreateRoom("two", {}); }));
  EXPECT_EQ(b.joinFailures, (std::vector{JoinError::TooManyRooms, JoinError::TooManyRooms}));
  EXPECT_TRUE(Join(b, [](RoomClient& r) { return r.JoinOrCreateRoom("one", {}); }));
}

TEST_F(RoomClientTest, MasterPassesToTheNextPlayerWhenItLeaves) {
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b, &c}));
  // The joins run one after another, which gives `a`, `b` and `c` the actor numbers 1, 2 and 3
  // that the checks below rely on.
  for (Recorder* r : {&a, &b, &c}) ASSERT_TRUE(Join(*r, [](RoomClient& x) { return x.JoinOrCreateRoom("r", {}); }));
  ASSERT_TRUE(c.client.IsMasterClient() == false && a.client.IsMasterClient());
  a.client.LeaveRoom();
  ASSERT_TRUE(PumpUntil({&b, &c}, [&] { return !b.masters.empty() && !c.masters.empty(); }));
  EXPECT_EQ(b.masters, std::vector<int32_t>{2});
  EXPECT_TRUE(b.client.IsMasterClient());
  EXPECT_EQ(c.client.MasterActor(), 2);
  EXPECT_EQ(c.left, std::vector<int32_t>{1});
  // Dropping the connection hands the master role on just as leaving the room does: `c` has now
  // heard of two new masters, first 2 and then itself.
  b.client.Disconnect();
  ASSERT_TRUE(PumpUntil({&c}, [&] { return c.masters.size() == 2; }));
  EXPECT_TRUE(c.client.IsMasterClient());
  EXPECT_EQ(b.disconnects, std::vector{DisconnectCause::DisconnectByClient});
}

TEST_F(RoomClientTest, RejoinWithinThePlayerLifetimeKeepsTheActorNumber) {
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b}));
  RoomOptions o;
  // A player who drops keeps its seat for this long. The test returns once after 29000 ms and once
  // after the full 30000 ms.
  o.playerTtlMs = 30000;
  ASSERT_TRUE(Join(a, [&](RoomClient& r) { return r.CreateRoom("r", o); }));
  ASSERT_TRUE(Join(b, [](RoomClient& r) { return r.JoinRoom("r"); }));
  b.client.Disconnect();
  ASSERT_TRUE(PumpUntil({&a}, [&] { return !a.left.empty(); }));
  // A kept seat stays in the player list and is only marked inactive, although the left callback
  // has already fired.
  EXPECT_EQ(a.client.Players().at(2).active, false);
  clock.ms += 29000;
  ASSERT_TRUE(Join(b, [](RoomClient& r) { return r.ReconnectAndRejoin(); }));
  EXPECT_EQ(b.client.LocalActor(), 2);
  EXPECT_EQ(b.connected, 1);  // a rejoin goes straight back to the room
  // The return is reported like an arrival, so actor 2 appears twice in `entered`.
  ASSERT_TRUE(PumpUntil({&a}, [&] { return a.entered.size() == 2; }));
  EXPECT_EQ(a.entered, (std::vector<int32_t>{2, 2}));
  EXPECT_TRUE(a.client.Players().at(2).active);

  b.client.Disconnect();
  // One drop can give two left callbacks: one when the connection goes and another when the seat
  // expires. That is why the count goes from 1 to 2 here and to 3 after the clock moves.
  ASSERT_TRUE(PumpUntil({&a}, [&] { return a.left.size() == 2; }));
  clock.ms += 30000;
  ASSERT_TRUE(PumpUntil({&a}, [&] { return a.left.size() == 3; }));  // the kept seat expired
  EXPECT_FALSE(Join(b, [](RoomClient& r) { return r.ReconnectAndRejoin(); }));
  EXPECT_EQ(b.joinFailures, std::vector{JoinError::CannotRejoin});
}

TEST_F(RoomClientTest, PropertiesReachEveryoneAndTooManyAreRefused) {
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b}));
  for (Recorder* r : {&a, &b}) ASSERT_TRUE(Join(*r, [](RoomClient& x) { return x.JoinOrCreateRoom("r", {}); }));
  a.client.SetNickname("Asha");
  a.client.SetPlayerProperties({{"striker", int32_t{4}}});
  ASSERT_TRUE(a.client.SetRoomProperties({{"Turn", int32_t{1}}, {"TStart", int32_t{5000}}}));
  // The nickname and player properties were sent before the room properties, so once `b` has the
  // room change it has them too. `a` waits as well, since its own change is also reported to it.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !b.roomChanges.empty() && !a.roomChanges.empty(); }));
  EXPECT_EQ(b.client.Players().at(1).nickname, "Asha");
  EXPECT_EQ(b.client.Players().at(1).properties.at("striker"), Value(int32_t{4}));
  EXPECT_EQ(b.client.RoomProperties().at("TStart"), Value(int32_t{5000}));
  EXPECT_EQ(a.client.RoomProperties(), b.client.RoomProperties());

  QuietLog quiet;
  Properties many;
  // This set is exactly at the limit by itself, so the client agrees to send it. Added to "Turn"
  // and "TStart" it makes kMaxProperties + 2, which the server refuses.
  for (size_t i = 0; i < kMaxProperties; ++i) many["k" + std::to_string(i)] = int32_t(i);
  ASSERT_TRUE(b.client.SetRoomProperties(many));
  ASSERT_TRUE(PumpUntil({&b}, [&] { return !b.refusals.empty(); }));
  EXPECT_EQ(b.refusals[0].refusal, Refusal::TooManyProperties);
  // The refusal covers the whole set: none of the new keys was applied, and the two earlier ones
  // remain.
  EXPECT_EQ(b.client.RoomProperties().size(), 2u);
}

TEST_F(RoomClientTest, ServerClockIsReadThroughOffsetAndRoundTrip) {
  // The client's local time and the server's time come from the same manual clock, so both move
  // together.
  Recorder timed("carrom_v1", clock.Local());
  clock.ms = 5000;
  ASSERT_TRUE(ConnectAll(server->Port(), {&timed}));
  // Both clocks stand still, so the round trip is 0 and the estimate is exact.
  ASSERT_TRUE(PumpUntil({&timed}, [&] { return timed.client.ServerTimeMs() == 5000; }));
  EXPECT_EQ(timed.client.RoundTripMs(), 0);
  clock.ms += 1234;
  // Nothing is pumped after the clock moves, so the 6234 is worked out locally: the estimate of
  // 5000 plus the 1234 ms that passed on the client's own clock.
  EXPECT_EQ(timed.client.ServerTimeMs(), 6234u);
}

TEST_F(RoomClientTest, DisconnectCausesAreNamed) {
  Recorder nowhere;
  nowhere.client.SetSettings({.resendAllowance = 7, .disconnectTimeoutMs = 300, .connectTimeoutMs = 300});
  uint16_t port = server->Port();
  server.reset();  // nothing listens there now
  ASSERT_TRUE(nowhere.client.Connect("127.0.0.1", port));
  ASSERT_TRUE(PumpUntil({&nowhere}, [&] { return !nowhere.disconnects.empty(); }));
  EXPECT_STREQ(DisconnectCauseName(nowhere.disconnects[0]), "ConnectFailed");

  server = StartServer(1, clock.Server());
  ASSERT_TRUE(ConnectAll(server->Port(), {&a}));
  server.reset();
  // Whatever the client sends to the closed port comes back as "port unreachable", which the system tells before
  // the server's goodbye queued ahead of it.
  ASSERT_TRUE(a.client.JoinOrCreateRoom("late", {2}));
  ASSERT_TRUE(PumpUntil({&a}, [&] { return !a.disconnects.empty(); }));
  EXPECT_STREQ(DisconnectCauseName(a.disconnects[0]), "DisconnectByServer");
  EXPECT_FALSE(a.client.IsConnected());
}

// A server that is not there (a port that takes datagrams and answers none) is told within the connect
// time-out, though the link's own time-out is the game's minute.
TEST_F(RoomClientTest, AServerThatDoesNotAnswerIsToldWithinTheConnectTimeoutNotTheLinks) {
  MutePort mute;
  ASSERT_NE(mute.port(), 0);
  Recorder searching;
  searching.client.SetSettings({.resendAllowance = 7, .disconnectTimeoutMs = 60000});
  ASSERT_TRUE(searching.client.Connect("127.0.0.1", mute.port()));
  const auto start = std::chrono::steady_clock::now();
  while (searching.disconnects.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
    searching.client.Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(searching.disconnects.size(), 1u) << "still connecting after 15 s";
  EXPECT_EQ(searching.disconnects[0], DisconnectCause::ConnectFailed);
}

TEST_F(RoomClientTest, OperationsNeedAConnectionOrARoom) {
  QuietLog quiet;
  EXPECT_FALSE(a.client.JoinRandomRoom(2));
  EXPECT_FALSE(a.client.SendRpc(1, "BeginGame", Target::All, {int32_t{0}}));
  ASSERT_TRUE(ConnectAll(server->Port(), {&a}));
  // A connection alone is not enough: calls and creations need a room as well.
  EXPECT_FALSE(a.client.SendRpc(1, "BeginGame", Target::All, {int32_t{0}}));
  EXPECT_FALSE(a.client.Instantiate("Ball", {}, {}));
  // There has been no room yet to which the client could return.
  EXPECT_FALSE(a.client.ReconnectAndRejoin());
  ASSERT_TRUE(Join(a, [](RoomClient& r) { return r.CreateRoom("", {}); }));
  // A client in a room has to leave it before it can join another.
  EXPECT_FALSE(a.client.JoinRoom("other"));
}

}  // namespace
}  // namespace net::testing
