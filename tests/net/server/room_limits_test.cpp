// A live server against clients that hoard rooms, scan private codes or harvest seat tokens, and the random join
// that finds a room on any shard by what it asks for. Limits are shrunk (ShardLimits) to show with a few peers.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "../room_test_support.h"
#include "net/server/room_directory.h"

namespace net::testing {
namespace {

// The answer to a room operation: the join error, or nullopt when it joined (or was redirected).
std::optional<JoinError> Ask(RawPeer& p, const Message& op) {
  size_t answers = p.Count<JoinFailed>() + p.Count<Joined>() + p.Count<Redirect>();
  p.Send(op);
  p.PumpUntil([&] { return p.Count<JoinFailed>() + p.Count<Joined>() + p.Count<Redirect>() > answers; });
  if (const Message& last = p.received.back(); std::holds_alternative<JoinFailed>(last))
    return std::get<JoinFailed>(last).error;
  return std::nullopt;
}

// Waits until the server has swept its rooms at least once after the clock moved: its answer to a ping leaves
// after the sweep of the pass that read it.
void AwaitSweep(RawPeer& p) {
  size_t pongs = p.Count<ClockPong>();
  p.Send(ClockPing{0});
  p.PumpUntil([&] { return p.Count<ClockPong>() > pongs; });
}

TEST(RoomLimits, LifetimesAreCappedAndRoomsPerConnectionAddressAndPropertyBytesAreBounded) {
  QuietLog quiet;
  ManualClock clock;
  ShardLimits limits;
  limits.maxRoomsPerConnection = 2;
  limits.maxRoomsPerAddress = 3;
  auto server = StartServer(1, clock.Server(), limits);
  ASSERT_TRUE(server);
  RawPeer a, b;
  ASSERT_TRUE(a.Greet(server->Port()));
  ASSERT_TRUE(b.Greet(server->Port()));
  RoomOptions forever;
  forever.emptyRoomTtlMs = forever.playerTtlMs = 4294967295u;

  EXPECT_EQ(Ask(a, CreateRoom{"r1", forever}), std::nullopt);
  EXPECT_EQ(a.Last<Joined>().options.emptyRoomTtlMs, kMaxRoomTtlMs);
  EXPECT_EQ(a.Last<Joined>().options.playerTtlMs, kMaxRoomTtlMs);
  a.Send(LeaveRoom{});
  EXPECT_EQ(Ask(a, CreateRoom{"", forever}), std::nullopt);
  a.Send(LeaveRoom{});
  EXPECT_EQ(Ask(a, CreateRoom{"r3", forever}), JoinError::TooManyRooms);      // per connection
  EXPECT_EQ(Ask(a, JoinOrCreate{"r3", forever}), JoinError::TooManyRooms);
  EXPECT_EQ(Ask(b, CreateRoom{"r3", forever}), std::nullopt);
  b.Send(LeaveRoom{});
  EXPECT_EQ(Ask(b, CreateRoom{"r4", forever}), JoinError::TooManyRooms);      // per address
  EXPECT_EQ(Ask(b, JoinRoom{"r1"}), std::nullopt);                           // the rooms themselves are open
  b.Send(LeaveRoom{});
  AwaitSweep(b);  // the leave is handled before the clock moves

  clock.ms += kMaxRoomTtlMs;  // the empty rooms go, and with them their count
  AwaitSweep(a);
  EXPECT_EQ(Ask(a, JoinRoom{"r1"}), JoinError::NoSuchRoom);
  EXPECT_EQ(Ask(a, CreateRoom{"r5", {}}), std::nullopt);

  size_t refusals = a.Count<Refused>();
  a.Send(SetRoomProperties{{{"a", std::string(600, 'x')}, {"b", std::string(600, 'y')}}});
  a.Send(SetRoomProperties{{{"a", std::string(600, 'x')}}});
  a.Send(SetRoomProperties{{{"b", std::string(600, 'y')}}});
  ASSERT_TRUE(a.PumpUntil([&] { return a.Count<Refused>() == refusals + 2; }));
  EXPECT_EQ(a.Last<Refused>().refusal, Refusal::TooManyProperties);
  EXPECT_EQ(a.Last<Refused>().detail, "bytes");
  EXPECT_EQ(a.Count<RoomUpdated>(), 1u);  // only the one that fitted
}

TEST(RoomLimits, MissedNamedJoinsBackOffPerConnection) {
  QuietLog quiet;
  ManualClock clock;
  ShardLimits limits;
  limits.connectionMisses = {1, 3, 1000, 8000};
  auto server = StartServer(1, clock.Server(), limits);
  ASSERT_TRUE(server);
  RawPeer creator, scanner;
  ASSERT_TRUE(creator.Greet(server->Port()));
  ASSERT_TRUE(scanner.Greet(server->Port()));
  EXPECT_EQ(Ask(creator, CreateRoom{"4821", {2}}), std::nullopt);

  for (const char* code : {"1000", "1001", "1002", "1003"})
    EXPECT_EQ(Ask(scanner, JoinRoom{code}), JoinError::NoSuchRoom);
  // Blocked, it learns nothing: the waiting creator's code is refused like any other.
  EXPECT_EQ(Ask(scanner, JoinRoom{"4821"}), JoinError::TooManyAttempts);
  EXPECT_EQ(Ask(scanner, Rejoin{"4821", 1, 0}), JoinError::TooManyAttempts);
  clock.ms += 1000;
  EXPECT_EQ(Ask(scanner, JoinRoom{"1004"}), JoinError::NoSuchRoom);
  EXPECT_EQ(Ask(scanner, JoinRoom{"1005"}), JoinError::NoSuchRoom);  // blocks again, twice as long
  clock.ms += 1999;
  EXPECT_EQ(Ask(scanner, JoinRoom{"4821"}), JoinError::TooManyAttempts);
  clock.ms += 1;
  EXPECT_EQ(Ask(scanner, JoinRoom{"4821"}), std::nullopt);
  EXPECT_EQ(scanner.Count<Joined>(), 1u);
}

TEST(RoomLimits, MissedNamedJoinsBackOffPerAddressAndARedirectTellsNothing) {
  QuietLog quiet;
  ManualClock clock;
  ShardLimits limits;
  limits.addressMisses = {1, 4, 1000, 8000};
  auto server = StartServer(2, clock.Server(), limits);
  ASSERT_TRUE(server);
  RoomDirectory homes(2, kMaxClientsPerShard);  // where each name lives follows from the name alone
  std::vector<std::string> near, far;           // codes that live on the first and on the second shard
  for (int code = 1000; near.size() < 6 || far.size() < 2; ++code)
    (homes.HomeOf("carrom_v1", std::to_string(code)) == 0 ? near : far).push_back(std::to_string(code));

  Recorder creator;
  ASSERT_TRUE(ConnectAll(server->Port(), {&creator}));
  ASSERT_TRUE(Join(creator, [&](RoomClient& r) { return r.CreateRoom(far[0], {2}); }));
  // On the first shard, an existing and a missing code of the second get the same answer, and neither is a miss
  // (a connection redirected is closed: one each).
  RawPeer probes[2], scanners[3];
  for (RawPeer& s : probes) ASSERT_TRUE(s.Greet(server->Port()));
  for (RawPeer& s : scanners) ASSERT_TRUE(s.Greet(server->Port()));
  EXPECT_EQ(Ask(probes[0], JoinRoom{far[0]}), std::nullopt);
  EXPECT_EQ(Ask(probes[1], JoinRoom{far[1]}), std::nullopt);
  ASSERT_EQ(probes[0].Count<Redirect>() + probes[1].Count<Redirect>(), 2u);
  EXPECT_EQ(probes[0].Last<Redirect>().port, probes[1].Last<Redirect>().port);
  // Five misses of one address from three connections block the address, whichever connection asks next.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Ask(scanners[i % 2], JoinRoom{near[i]}), JoinError::NoSuchRoom);
  EXPECT_EQ(Ask(scanners[2], JoinRoom{near[5]}), JoinError::TooManyAttempts);
  clock.ms += 1000;
  EXPECT_EQ(Ask(scanners[2], JoinRoom{near[5]}), JoinError::NoSuchRoom);
}

// Misses are counted per address too, and players behind one address share it: one scanner there used to keep
// everyone else from taking back a kept seat for as long as the block lasted.
TEST(RoomLimits, ARejoinWithItsSeatTokenIsNeverRefusedForAnotherConnectionsMisses) {
  QuietLog quiet;
  ManualClock clock;
  ShardLimits limits;
  limits.addressMisses = {1, 2, 1000, 300000};
  auto server = StartServer(1, clock.Server(), limits);
  ASSERT_TRUE(server);
  RawPeer keeper, scanner;
  auto leaver = std::make_unique<RawPeer>();
  ASSERT_TRUE(keeper.Greet(server->Port()));
  ASSERT_TRUE(scanner.Greet(server->Port()));
  ASSERT_TRUE(leaver->Greet(server->Port()));
  ASSERT_EQ(Ask(keeper, CreateRoom{"kept", {2, false, true, 0, 60000}}), std::nullopt);
  ASSERT_EQ(Ask(*leaver, JoinRoom{"kept"}), std::nullopt);
  const Joined seat = leaver->Last<Joined>();
  leaver.reset();  // its link drops; the seat is kept for it
  ASSERT_TRUE(keeper.PumpUntil([&] { return keeper.Count<PlayerLeft>() == 1; }));

  for (const char* code : {"1000", "1001", "1002"}) EXPECT_EQ(Ask(scanner, JoinRoom{code}), JoinError::NoSuchRoom);
  EXPECT_EQ(Ask(scanner, JoinRoom{"1003"}), JoinError::TooManyAttempts);  // the address is blocked now
  RawPeer back;
  ASSERT_TRUE(back.Greet(server->Port()));
  // Blocked, a wrong token, another actor's seat and a plain join all hear the same; the right token gets in.
  EXPECT_EQ(Ask(scanner, Rejoin{"kept", seat.actor, seat.token ^ 1}), JoinError::TooManyAttempts);
  EXPECT_EQ(Ask(scanner, Rejoin{"kept", 1, seat.token}), JoinError::TooManyAttempts);
  EXPECT_EQ(Ask(back, JoinRoom{"kept"}), JoinError::TooManyAttempts);
  EXPECT_EQ(Ask(back, Rejoin{"kept", seat.actor, seat.token}), std::nullopt);
  EXPECT_EQ(back.Last<Joined>().actor, seat.actor);
  EXPECT_EQ(keeper.PumpUntil([&] { return keeper.Count<PlayerEntered>() == 1; }), true);
}

TEST(RoomLimits, SeatTokensCannotBePredictedFromEarlierOnes) {
  std::mt19937_64 known(42);
  std::vector<uint64_t> sample(400);
  for (uint64_t& v : sample) v = known();
  ASSERT_EQ(NextMt64({sample.begin(), sample.begin() + 350}), sample[350]);  // the predictor works

  ManualClock clock;
  auto server = StartServer(1, clock.Server());
  ASSERT_TRUE(server);
  RawPeer harvester, holder;
  ASSERT_TRUE(harvester.Greet(server->Port()));
  ASSERT_TRUE(holder.Greet(server->Port()));
  ASSERT_EQ(Ask(holder, CreateRoom{"t", {}}), std::nullopt);
  std::vector<uint64_t> tokens;
  while (tokens.size() < 313) {
    clock.ms += 1000;  // a fresh message budget for each batch
    size_t joined = harvester.Count<Joined>();
    for (int i = 0; i < 100; ++i) harvester.Send(JoinRoom{"t"}), harvester.Send(LeaveRoom{});
    ASSERT_TRUE(harvester.PumpUntil([&] { return harvester.Count<Joined>() == joined + 100; }));
    for (const Message& m : harvester.received)
      if (const Joined* j = std::get_if<Joined>(&m)) tokens.push_back(j->token);
    harvester.received.clear();
  }
  EXPECT_NE(NextMt64({tokens.begin(), tokens.begin() + 312}), tokens[312]);
}

TEST(RoomLimits, ARandomJoinFindsARoomOfItsLimitOnAnyShard) {
  auto server = StartServer(3);
  ASSERT_TRUE(server);
  Recorder three, two, seeker2, seekerAny, late;
  ASSERT_TRUE(ConnectAll(server->Port(), {&three, &two, &seeker2, &seekerAny, &late}));
  ASSERT_TRUE(Join(three, [](RoomClient& r) { return r.CreateRoom("", {3}); }));
  ASSERT_TRUE(Join(two, [](RoomClient& r) { return r.CreateRoom("", {2}); }));
  ASSERT_TRUE(Join(seeker2, [](RoomClient& r) { return r.JoinRandomRoom(2); }));
  EXPECT_EQ(seeker2.client.RoomName(), two.client.RoomName());
  ASSERT_TRUE(Join(seekerAny, [](RoomClient& r) { return r.JoinRandomRoom(0); }));
  EXPECT_EQ(seekerAny.client.RoomName(), three.client.RoomName());  // the longest waiting
  // The room of two is full now: no random join finds it.
  EXPECT_FALSE(Join(late, [](RoomClient& r) { return r.JoinRandomRoom(2); }));
  EXPECT_EQ(late.joinFailures, std::vector{JoinError::NoRandomRoom});
}

}  // namespace
}  // namespace net::testing
