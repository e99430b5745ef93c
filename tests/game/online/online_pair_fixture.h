#pragma once
// Two devices of an online match in one process (see online_device.h), meeting in a room of a real RoomServer on
// loopback. Frames are ticked in turn, one on each device; every wait is bounded in frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "tests/game/online/online_device.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/store/preference_store.h"
#include "game/modes/online/online_striker_mover.h"
#include "game/modes/online/trajectory_script.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/online/matchmaking_manager.h"
#include "game/online/room_service_option.h"
#include "game/profile/level_manager.h"
#include "game/profile/persistent_managers.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/match_hud.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/online_match_scene.h"
#include "net/client/network_system.h"
#include "net/client/network_view.h"
#include "net/server/room_server.h"

namespace game {

class OnlinePairTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    server = net::RoomServer::Start({});
    ASSERT_NE(server, nullptr);
    SetRoomService("127.0.0.1:" + std::to_string(server->Port()));
  }
  void TearDown() override { SetRoomService(""); }

  // The server relays in real time, on its own thread: each frame leaves it a moment.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      a->rt.Tick(kFrame);
      if (b) b->rt.Tick(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  bool RunUntil(const std::function<bool()>& done, int limitFrames = 6000) {
    for (int i = 0; i < limitFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // A waits in a random room, B (with `coinsB` coins) joins it and the match begins on both.
  void Meet(LevelManager::GameMode mode = LevelManager::GameMode::MULTIPLAYER, int coinsB = 5000) {
    a = std::make_unique<OnlineDevice>(mode);
    a->Open();
    ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == MatchmakingManager::State::Waiting; }));
    b = std::make_unique<OnlineDevice>(mode == LevelManager::GameMode::CREATE_ROOM ? LevelManager::GameMode::JOIN_ROOM : mode,
                                       coinsB);
    b->levels->roomName = a->client().RoomName();
    b->Open();
    ASSERT_TRUE(RunUntil([&] { return a->manager->IsGameStarted && b->manager->IsGameStarted; }));
    ASSERT_TRUE(RunUntil([&] { return Shooter().MayShoot(); })) << "no turn began";
  }

  OnlineDevice& Shooter() { return a->manager->IsMyTurn() ? *a : *b; }
  OnlineDevice& Watcher() { return a->manager->IsMyTurn() ? *b : *a; }

  // A shot straight up or down its side's lane from `x`, gentle enough to touch nothing; `during` runs on the
  // shooter's device right after the release (to put objects into pockets). Returns once it is judged.
  void Shoot(float x, engine::Vec2 velocity, const std::function<void(OnlineDevice&)>& during = {}) {
    ASSERT_TRUE(RunUntil([&] { return Shooter().MayShoot(); }));
    OnlineDevice& s = Shooter();
    const int judged = s.manager->roundsCompleted();
    s.In([&] { static_cast<OnlineStrikerMover*>(s.manager->ownMover())->PlaceAt(x); });
    Frames(2);
    s.In([&] {
      s.Aim()->Shoot(velocity);
      if (during) during(s);
    });
    ASSERT_TRUE(s.manager->timesup) << "the shot was not released";
    ASSERT_TRUE(RunUntil([&] { return s.manager->roundsCompleted() > judged; })) << "the shot was not judged";
  }

  // Puts a piece into a pocket on one device, the way a shot would carry it there.
  static void IntoPocket(OnlineDevice& d, engine::Object* o, const char* pocket = "PocketTopLeft") {
    o->SetPosition(d.rt.Find(pocket)->Position());
    auto* body = o->GetComponent<engine::RigidBody2D>();
    body->SetVelocity({0.5f, 0.5f});
    body->WakeUp();
  }

  // Every live piece at the same place on both devices.
  void ExpectSameBoard(float tolerance = 1e-4f) {
    int live = 0, theirLive = 0;
    b->In([&] { theirLive = static_cast<int>(std::count_if(b->manager->pucks.begin(), b->manager->pucks.end(),
                                                           [](const Puck& p) { return p.Alive(); })); });
    engine::Runtime::Scope scope(a->rt);
    for (const Puck& p : a->manager->pucks) {
      engine::Object* mine = p.piece().Get();
      if (!mine) continue;
      engine::Object* theirs = b->Piece(p.networkView->viewId);
      ASSERT_NE(theirs, nullptr) << "view " << p.networkView->viewId;
      EXPECT_NEAR(mine->Position().x, theirs->Position().x, tolerance);
      EXPECT_NEAR(mine->Position().y, theirs->Position().y, tolerance);
      ++live;
    }
    EXPECT_GT(live, 0);
    EXPECT_EQ(live, theirLive);
  }

  std::unique_ptr<net::RoomServer> server;
  std::unique_ptr<OnlineDevice> a, b;
};

}  // namespace game
