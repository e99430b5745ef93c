// The rules a room keeps without the network: who is master next, who may enter, when it expires.
#include "net/server/room.h"

#include <gtest/gtest.h>

namespace net {
namespace {

ShardClient* const kSomeone = reinterpret_cast<ShardClient*>(0x1);  // a seat's client is only tested for null

Room RoomOf(int players, RoomOptions options = {}) {
  Room room("carrom_v1", "r", options, 0);
  for (int i = 0; i < players; ++i) room.AddSeat(kSomeone, "p", {}, 0);
  return room;
}

TEST(Room, MasterPassesToTheNextActivePlayerWrappingAround) {
  RoomOptions keep;
  keep.playerTtlMs = 1000;
  Room room = RoomOf(4, keep);
  EXPECT_EQ(room.master, 1);
  room.Vacate(2, true, 0);  // seat kept, player inactive
  EXPECT_EQ(room.NextMaster(1), 3);
  EXPECT_EQ(room.NextMaster(4), 1);
  room.master = 4;
  EXPECT_TRUE(room.Vacate(4, false, 0));
  EXPECT_EQ(room.master, 1);
  EXPECT_FALSE(room.Vacate(3, false, 0));  // not the master: no change
  EXPECT_TRUE(room.Vacate(1, false, 0));
  EXPECT_EQ(room.master, 0);  // only an inactive seat is left
}

TEST(Room, ActorNumbersAreNeverGivenTwice) {
  Room room = RoomOf(2);
  room.Vacate(2, false, 0);
  EXPECT_EQ(room.AddSeat(kSomeone, "p", {}, 0).actor, 3);
}

TEST(Room, KeptSeatsCountTowardsTheLimit) {
  RoomOptions two;
  two.maxPlayers = 2;
  two.playerTtlMs = 1000;
  Room room = RoomOf(2, two);
  EXPECT_EQ(room.Refusal(), JoinError::RoomFull);
  room.Vacate(2, true, 100);
  EXPECT_EQ(room.Refusal(), JoinError::RoomFull);
  EXPECT_TRUE(room.ExpireSeats(1099).empty());
  EXPECT_EQ(room.ExpireSeats(1100), std::vector<int32_t>{2});
  EXPECT_EQ(room.Refusal(), std::nullopt);
  room.options.open = false;
  EXPECT_EQ(room.Refusal(), JoinError::RoomClosed);
}

TEST(Room, ExpiresOnlyWhenEmptyForItsLifetime) {
  RoomOptions o;
  o.emptyRoomTtlMs = 500;
  o.playerTtlMs = 1000;
  Room room = RoomOf(1, o);
  room.Vacate(1, true, 100);
  room.ExpireSeats(900);
  EXPECT_FALSE(room.Expired(900));  // a kept seat holds it
  room.ExpireSeats(1100);
  EXPECT_TRUE(room.Expired(1100));  // empty since 100, longer than 500 ms
}

}  // namespace
}  // namespace net
