// Two devices that look for a random opponent at the same moment, on a server of several shards that each enters
// at a shard of its own choosing: they meet. Each used to make a room of its own after "no random room" and wait
// there for ever, as a player would find them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "game/online/room_service_option.h"
#include "net/server/room_server.h"
#include "tests/game/online/online_device.h"

namespace game {
namespace {

TEST(RandomSearch, TwoDevicesSearchingAtOnceMeetInOneRoom) {
  engine::Log::SetEcho(false);
  net::ServerSettings settings;
  settings.shards = 4;
  auto server = net::RoomServer::Start(settings);
  ASSERT_NE(server, nullptr);
  SetRoomService("127.0.0.1:" + std::to_string(server->Port()));
  using State = MatchmakingManager::State;
  for (int trial = 0; trial < 8; ++trial) {
    OnlineDevice a(LevelManager::GameMode::MULTIPLAYER), b(LevelManager::GameMode::MULTIPLAYER);
    // A version of its own, so that no trial finds another's room.
    for (OnlineDevice* d : {&a, &b}) d->levels->versionString += "-search" + std::to_string(trial);
    a.Open();
    b.Open();
    auto met = [&] { return a.matchmaking->state() == State::Matched && b.matchmaking->state() == State::Matched; };
    for (int frame = 0; frame < 3000 && !met(); ++frame) {
      a.rt.Tick(1.0f / 60.0f);
      b.rt.Tick(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(met()) << "trial " << trial << ": " << a.client().RoomName() << " and " << b.client().RoomName();
    EXPECT_EQ(a.client().RoomName(), b.client().RoomName());
  }
  SetRoomService("");
}

}  // namespace
}  // namespace game
