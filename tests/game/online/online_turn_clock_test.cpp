// The room's turn clock in an online match, on two devices of a real room server: a shot still moving when its
// time is nearly up starts the clock again, the other player's time still runs out after this player's shot, and
// a turn left unshot is judged and followed by a new turn of the clock, with both devices' loaders alike.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/ui/image.h"
#include "tests/game/online/online_pair_fixture.h"

namespace game {
namespace {

class OnlineTurnClockTest : public OnlinePairTest {
 protected:
  // Both devices' turns last `seconds` from now on (each device reads the same room clock with its own length).
  void TurnsLast(float seconds) {
    for (OnlineDevice* d : {a.get(), b.get()}) d->manager->turnManager->turnDuration = seconds;
  }
  static int Turn(const OnlineDevice& d) { return d.manager->turnManager->Turn(); }
  // The actor whose loader runs on this device, by the room's turn it runs in: what the device showed.
  using Shown = std::map<int, int32_t>;
  static void Record(const OnlineDevice& d, Shown& shown) {
    const CarromGameManager& m = *d.manager;
    if (!m.turnManager || !m.currentLoader || m.currentLoader->fillAmount >= 1) return;
    shown[Turn(d)] = m.currentLoader == m.hud.playerLoader ? m.player : m.opponentPlayer;
  }
};

TEST_F(OnlineTurnClockTest, AShotStillMovingWhenItsTimeIsNearlyUpStartsTheClockAgainOnBothDevices) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  const int turn = Turn(s);
  // Half a second into the turn, so that the turn begun again lasts long enough to be seen on both devices.
  ASSERT_TRUE(RunUntil([&] { return s.manager->turnManager->ElapsedTimeInTurn() > 0.5f; }, 20000));
  s.In([&] { static_cast<OnlineStrikerMover*>(s.manager->ownMover())->PlaceAt(0); });
  Frames(2);
  s.In([&] { s.Aim()->Shoot({6, 0}); });
  ASSERT_TRUE(s.manager->timesup);
  // A hundredth of the turn is left: the shooter's device begins the next turn at once.
  TurnsLast(s.manager->turnManager->ElapsedTimeInTurn() / 0.995f);
  ASSERT_TRUE(RunUntil([&] { return Turn(s) > turn && Turn(w) > turn; }, 600));
  EXPECT_EQ(s.manager->roundsCompleted(), 0) << "the clock restarted before the shot was judged";
  TurnsLast(60);
  ASSERT_TRUE(RunUntil(
      [&] { return s.manager->currentLoader->fillAmount > 0.9f && w.manager->currentLoader->fillAmount > 0.9f; }, 600))
      << "the shooter's loader runs again on both devices";
  EXPECT_EQ(s.manager->currentLoader, s.manager->hud.playerLoader);
  EXPECT_EQ(w.manager->currentLoader, w.manager->hud.opponentLoader);
  ASSERT_TRUE(RunUntil([&] { return s.manager->roundsCompleted() == 1; }));
  EXPECT_EQ(Turn(s), turn + 1) << "once: a clock begun again is not begun a second time";
}

// The shooter's flag of a shot made stays set until its next turn: the other player's clock still runs out.
TEST_F(OnlineTurnClockTest, AfterThisPlayersShotTheOtherPlayersTimeStillRunsOut) {
  Meet();
  OnlineDevice& first = Shooter();
  OnlineDevice& second = Watcher();
  Shoot(0, {6, 0});
  ASSERT_TRUE(RunUntil([&] { return second.MayShoot(); }));
  ASSERT_TRUE(first.manager->timesup);
  // Long enough for the first device to begin a turn before the second's time runs out, were it to.
  TurnsLast(2);
  ASSERT_TRUE(RunUntil([&] { return first.MayShoot(); }, 20000)) << "the second player's turn never timed out";
  EXPECT_EQ(second.manager->roundsCompleted(), 1);
}

// The time-out's new turn is nobody's: the loader of the player to move stands full on both devices until that
// player's own turn begins, even though the device that timed out switches loaders before the server confirms it.
TEST_F(OnlineTurnClockTest, ATurnLeftUnshotIsJudgedThenTheClockBeginsANewTurnBothDevicesShowAlike) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  const int32_t shooter = s.manager->player, next = w.manager->player;
  const int timedOut = Turn(s);
  Shown onShooter, onWatcher;
  TurnsLast(0.3f);
  auto record = [&] {
    Record(s, onShooter);
    Record(w, onWatcher);
  };
  ASSERT_TRUE(RunUntil([&] {
    record();
    return s.manager->roundsCompleted() == 1;
  }));
  // The other device answers late, as over a real network: the time-out's turn reaches the shooter's device
  // well before the next player's turn does.
  for (int i = 0; i < 30; ++i) {
    s.rt.Tick(kFrame);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    record();
  }
  ASSERT_TRUE(RunUntil([&] {
    record();
    return onShooter.count(timedOut + 2) && onWatcher.count(timedOut + 2);
  }));
  EXPECT_EQ(s.manager->roundsCompleted(), 1) << "the turn was judged as a shot";
  // What came after the next player's turn began (its own time may run out meanwhile) is not compared.
  for (Shown* shown : {&onShooter, &onWatcher}) shown->erase(shown->upper_bound(timedOut + 2), shown->end());
  EXPECT_EQ(onShooter, onWatcher);
  EXPECT_EQ(onShooter[timedOut], shooter);
  EXPECT_EQ(onShooter.count(timedOut + 1), 0u) << "the time-out's turn runs no loader";
  EXPECT_EQ(onShooter[timedOut + 2], next);
}

}  // namespace
}  // namespace game
