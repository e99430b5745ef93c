// Who may change what in a live room: only the master sets the flags and a closed room stays closed; a view is
// handed on or destroyed by its owner, or by the master for what the master created, never taken from its creator.
#include <gtest/gtest.h>

#include "../room_test_support.h"

namespace net::testing {
namespace {

class RoomRightsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = StartServer();
    ASSERT_TRUE(server);
    ASSERT_TRUE(ConnectAll(server->Port(), {&master, &player, &third}));
    ASSERT_TRUE(Join(master, [](RoomClient& r) { return r.CreateRoom("4821", {3}); }));
    ASSERT_TRUE(Join(player, [](RoomClient& r) { return r.JoinRoom("4821"); }));
  }
  // Sends `m` from `from` and waits for the server's refusal; true when it was refused as `refusal`.
  bool RefusedAs(Recorder& from, const Message& m, Refusal refusal) {
    size_t before = from.refusals.size();
    return from.client.SendRaw(m) && PumpUntil({&master, &player}, [&] { return from.refusals.size() > before; }) &&
           from.refusals.back().refusal == refusal;
  }
  std::unique_ptr<RoomServer> server;
  Recorder master, player, third;  // actors 1 and 2; third stays outside
};

TEST_F(RoomRightsTest, OnlyTheMasterSetsTheFlagsAndAClosedRoomStaysClosed) {
  QuietLog quiet;
  EXPECT_TRUE(RefusedAs(player, SetRoomFlags{false, false}, Refusal::NotOwner));
  ASSERT_TRUE(master.client.SetRoomFlags(false, false));
  ASSERT_TRUE(PumpUntil({&master, &player}, [&] { return !player.client.CurrentRoomOptions().open; }));
  EXPECT_TRUE(RefusedAs(player, SetRoomFlags{true, true}, Refusal::NotOwner));
  EXPECT_TRUE(RefusedAs(master, SetRoomFlags{true, true}, Refusal::NotOwner));
  EXPECT_FALSE(Join(third, [](RoomClient& r) { return r.JoinRoom("4821"); }));
  EXPECT_EQ(third.joinFailures, std::vector{JoinError::RoomClosed});
}

TEST_F(RoomRightsTest, APlayersOwnViewsStayTheirsAndTheMastersPiecesGoRound) {
  QuietLog quiet;
  std::optional<int32_t> striker = player.client.Instantiate("Striker", {}, {});
  std::optional<int32_t> piece = master.client.Instantiate("White", {}, {});
  ASSERT_TRUE(striker && piece);
  ASSERT_TRUE(PumpUntil({&master, &player}, [&] { return master.instantiated.size() == 2; }));

  EXPECT_TRUE(RefusedAs(master, Transfer{1, *striker, 1}, Refusal::NotOwner));
  EXPECT_TRUE(RefusedAs(master, Destroy{1, *striker}, Refusal::NotOwner));
  EXPECT_FALSE(master.client.Destroy(*striker));  // the client library keeps the same rule
  EXPECT_EQ(player.client.OwnerOf(*striker), 2);

  // The master hands its piece to the shooter and takes it back; the shooter may pocket (destroy) it meanwhile.
  ASSERT_TRUE(master.client.TransferOwnership(*piece, 2));
  ASSERT_TRUE(PumpUntil({&master, &player}, [&] { return player.client.OwnerOf(*piece) == 2; }));
  ASSERT_TRUE(master.client.TransferOwnership(*piece, 1));
  ASSERT_TRUE(PumpUntil({&master, &player}, [&] { return player.client.OwnerOf(*piece) == 1; }));
  ASSERT_TRUE(master.client.TransferOwnership(*piece, 2));
  ASSERT_TRUE(PumpUntil({&master, &player}, [&] { return player.client.OwnerOf(*piece) == 2; }));
  ASSERT_TRUE(player.client.Destroy(*piece));
  ASSERT_TRUE(PumpUntil({&master, &player}, [&] { return !master.destroyed.empty(); }));
  EXPECT_EQ(master.destroyed, std::vector<int32_t>{*piece});
}

}  // namespace
}  // namespace net::testing
