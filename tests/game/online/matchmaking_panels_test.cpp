// What the waiting screen tells a player, on devices in one process and a real room server: the searching
// animation, why a room could not be joined, a server that is not there, a connection lost before or during a
// match, and the way back from it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/button.h"
#include "engine/ui/flipbook.h"
#include "engine/ui/text.h"
#include "tests/game/online/online_pair_fixture.h"
#include "tests/net/mute_port.h"

namespace game {
namespace {

using Mode = LevelManager::GameMode;
using State = MatchmakingManager::State;

class MatchmakingPanelsTest : public OnlinePairTest {
 protected:
  // Frames of the devices until done() holds or `seconds` of real time have passed.
  bool WaitFor(const std::function<bool()>& done, int seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) Frames(1);
    return done();
  }
  void Click(OnlineDevice& d, const char* name) {
    d.In([&] { d.rt.Find(name)->GetComponent<engine::Button>()->Click(); });
    Frames(1);
  }
  static engine::Flipbook& Searching(OnlineDevice& d) {
    return *static_cast<engine::Flipbook*>(d.manager->online.playerSearchingAnim);
  }
};

TEST_F(MatchmakingPanelsTest, TheSearchingAnimationRunsWhileAPlayerWaitsAndStopsWhenTheOpponentComes) {
  a = std::make_unique<OnlineDevice>(Mode::MULTIPLAYER);
  a->Open();
  ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == State::Waiting; }));
  const int shown = Searching(*a).frame();
  ASSERT_TRUE(RunUntil([&] { return Searching(*a).frame() != shown; })) << "the faces do not turn";
  EXPECT_TRUE(Searching(*a).isActiveAndEnabled());

  b = std::make_unique<OnlineDevice>(Mode::MULTIPLAYER);
  b->Open();
  ASSERT_TRUE(RunUntil([&] { return a->manager->IsGameStarted && b->manager->IsGameStarted; }));
  EXPECT_FALSE(Searching(*a).enabled()) << "the player who waited";
  EXPECT_FALSE(Searching(*b).enabled()) << "the player who came";
}

// A code that names no room and the code of a room that has its two players say which.
TEST_F(MatchmakingPanelsTest, AJoinThatFailsSaysWhetherTheCodeIsWrongOrTheRoomFull) {
  Meet(Mode::CREATE_ROOM);
  const std::string full = a->client().RoomName();
  const std::string wrong = full == "1000" ? "1001" : "1000";
  const struct {
    std::string code;
    const char* text;
  } cases[] = {{wrong, "There is no room with this code."}, {full, "This room is full."}};
  for (const auto& c : cases) {
    OnlineDevice third(Mode::JOIN_ROOM);
    third.levels->roomName = c.code;
    third.Open();
    for (int i = 0; i < 6000 && third.matchmaking->state() != State::JoinFailed; ++i) {
      Frames(1);
      third.rt.Tick(kFrame);
    }
    ASSERT_EQ(third.matchmaking->state(), State::JoinFailed) << c.code;
    EXPECT_TRUE(third.manager->online.roomJoinFailedPanel->activeSelf());
    EXPECT_EQ(third.manager->online.roomJoinFailedText->text, c.text) << c.code;
    EXPECT_FALSE(Searching(third).enabled());
  }
}

// With the server away, the search says so within seconds and offers the pass-and-play match at once.
TEST_F(MatchmakingPanelsTest, AServerThatIsNotThereIsToldInSecondsWithPlayOffline) {
  net::testing::MutePort mute;
  ASSERT_NE(mute.port(), 0);
  SetRoomService("127.0.0.1:" + std::to_string(mute.port()));
  a = std::make_unique<OnlineDevice>(Mode::MULTIPLAYER);
  a->Open();
  const bool told = WaitFor([&] { return a->manager->online.disconnectedPanel->activeSelf(); }, 15);
  ASSERT_TRUE(told) << "still searching after 15 s";
  const OnlineHud& hud = a->manager->online;
  EXPECT_EQ(hud.disconnectedText->text, "The server cannot be reached.");
  EXPECT_EQ(hud.errorText->text, "ConnectFailed");
  EXPECT_FALSE(Searching(*a).enabled());
  ASSERT_TRUE(hud.disconnectedPlayOffline->activeInHierarchy());
  Click(*a, "DisconnectedPlayOffline");
  Frames(1);
  EXPECT_EQ(a->rt.SceneName(), "OfflineMatch");
}

// A player who lost the link while waiting connects again and is back in the search.
TEST_F(MatchmakingPanelsTest, ReconnectTakesAWaitingPlayerBackIntoTheSearch) {
  a = std::make_unique<OnlineDevice>(Mode::MULTIPLAYER);
  a->Open();
  ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == State::Waiting; }));
  a->In([&] { a->client().Disconnect(); });
  ASSERT_TRUE(a->manager->online.disconnectedPanel->activeSelf());
  EXPECT_EQ(a->manager->online.disconnectedText->text, "Connection lost.");
  EXPECT_FALSE(Searching(*a).enabled());
  Click(*a, "Reconnect");
  EXPECT_FALSE(a->manager->online.disconnectedPanel->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == State::Waiting; }));
  EXPECT_TRUE(Searching(*a).enabled());
  b = std::make_unique<OnlineDevice>(Mode::MULTIPLAYER);
  b->Open();
  ASSERT_TRUE(RunUntil([&] { return a->manager->IsGameStarted && b->manager->IsGameStarted; }));
}

// A device killed in a match (nothing of it runs any more) is noticed in about two seconds, and the player who
// stays wins one second after that; ENet's own time-out alone takes at least five.
TEST_F(MatchmakingPanelsTest, APlayerWhoseDeviceDiesInAMatchLosesItWithinSeconds) {
  Meet();
  const auto start = std::chrono::steady_clock::now();
  while (!a->manager->isGameOver && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    a->rt.Tick(kFrame);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(a->manager->isGameOver) << "not over within 5 s";
  EXPECT_TRUE(a->manager->IsPlayerWon);
  EXPECT_EQ(a->Coins(), 4750 + 500);
}

// The server goes away in the middle of a match: neither player ended it, so each gets the stake back, once.
TEST_F(MatchmakingPanelsTest, AServerLostInAMatchGivesBothPlayersTheirStakeBackOnce) {
  Meet();
  ASSERT_EQ(a->Coins(), 4750);
  ASSERT_EQ(b->Coins(), 4750);
  server.reset();
  ASSERT_TRUE(RunUntil([&] {
    return a->manager->online.disconnectedPanel->activeSelf() && b->manager->online.disconnectedPanel->activeSelf();
  }));
  EXPECT_EQ(a->Coins(), 5000);
  EXPECT_EQ(b->Coins(), 5000);
  EXPECT_FALSE(a->manager->online.disconnectedPlayOffline->activeSelf()) << "a match had begun";
  // Trying again finds no server: the second loss gives nothing more.
  Click(*a, "Reconnect");
  ASSERT_TRUE(WaitFor([&] { return a->manager->online.disconnectedPanel->activeSelf(); }, 15));
  EXPECT_EQ(a->Coins(), 5000);
  EXPECT_FALSE(a->manager->isGameOver);
}

}  // namespace
}  // namespace game
