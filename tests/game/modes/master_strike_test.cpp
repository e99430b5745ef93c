// The daily challenge scene, played in-process: the 24-hour rule and its countdown against a hand-set device
// clock, the strikes with pieces put into pockets while the striker runs, and the reward paid once into a
// profile that survives a restart.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigid_body_2d.h"
#include "game/board/master_strike_striker_animator.h"
#include "game/board/offline_striker.h"
#include "engine/ui/text.h"
#include "game/modes/master_strike/master_strike_manager.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/profile_formats.h"
#include "game/profile/profile_keys.h"
#include "tests/game/modes/solo_mode_fixture.h"

namespace game {
namespace {

using State = MasterStrikeManager::State;

// Drives the challenge through its scene. Open finds the manager that the other helpers read, so
// it comes before them, and again after each Restart. Strike returns as soon as the strike is
// counted, which can be before the striker is back.
class MasterStrikeTest : public SoloModeTest {
 protected:
  void Open() {
    Load("MasterStrikeMatch");
    manager = rt->FindObjectOfType<MasterStrikeManager>();
    ASSERT_NE(manager, nullptr);
  }
  engine::Object* Striker() const { return manager->playerStriker; }
  // Both conditions are needed: the turn must be the player's and the animation that carries the
  // striker back must have ended. A counted strike alone does not mean the striker is home.
  bool StrikerHome() const {
    auto* watcher = Striker()->GetComponent<MasterStrikeStrikerAnimator>();
    return manager->isPlayerTurn && !watcher->animateStriker.running;
  }

  // Puts a placed piece (or the striker) into a pocket's capture zone, the way a strike would carry it there.
  void IntoPocket(engine::Object* o, int pocket) {
    // The index wraps at four, so objects pocketed in one strike go to separate pockets as long as
    // there are no more than four.
    static const char* kPockets[] = {"PocketTopLeft", "PocketTopRight", "PocketBottomLeft", "PocketBottomRight"};
    o->SetPosition(Named(kPockets[pocket % 4])->Position());
    auto* body = o->GetComponent<engine::RigidBody2D>();
    body->SetVelocity({0.5f, 0.5f});
    // A piece at rest may be asleep in the physics, so it is woken to take part in the next steps.
    body->WakeUp();
  }
  // One strike: a sideways pull along the base line (it passes under every candidate spot), while the given
  // objects are put into pockets. Returns once the strike has been counted.
  void Strike(const std::vector<engine::Object*>& pocketed) {
    // The previous strike may have been counted with the striker still on its way, so the next
    // pull waits here. A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(RunUntil([&] { return StrikerHome(); }, 4)) << "the striker never came home";
    // Read before the pull, so that the drop awaited below can only come from this strike.
    const int before = manager->chance;
    Pull(Striker(), {0.6f, 0});
    ASSERT_FALSE(manager->isPlayerTurn) << "the strike was not released";
    for (size_t i = 0; i < pocketed.size(); ++i) IntoPocket(pocketed[i], static_cast<int>(i));
    ASSERT_TRUE(RunUntil([&] { return manager->chance < before; }, 12)) << "the strike was never counted";
  }
  engine::Object* Piece(int i) const { return manager->pucks[i].Get(); }

  MasterStrikeManager* manager = nullptr;
};

TEST_F(MasterStrikeTest, AFreshProfilePlaysAtOnceAndTheNextPlayComesTwentyFourHoursAndAMillisecondLater) {
  Open();
  EXPECT_EQ(manager->state(), State::Ready);
  EXPECT_TRUE(Shown("helpPanel"));
  EXPECT_FALSE(Shown("timerPanel"));
  EXPECT_EQ(TextOf("helpMessage"), "Plot all coins using 3 strike");
  EXPECT_EQ(TextOf("TableAllAmount") + " " + TextOf("TableTwoAmount") + " " + TextOf("TableOneAmount"),
            "7500 10 500");
  EXPECT_EQ(rt->FindAllWithTag("Puck").size(), 3u);

  Click("PlayFreeButton");
  EXPECT_EQ(manager->state(), State::Playing);
  EXPECT_EQ(keys::kMasterStrikeTime.Get(), std::to_string(now));
  EXPECT_FALSE(Shown("helpPanel"));
  EXPECT_TRUE(Shown("overflowInfoPanel"));

  // Kept apart from the clock, so both later moments are measured from the play itself.
  const int64_t played = now;
  // At exactly 24 hours, 0 ms remain, and readiness needs a remainder below zero: the scene still
  // waits while its timer already reads zero. One millisecond more makes it -1.
  SetClock(played + kDay);
  Restart();
  Open();
  EXPECT_EQ(manager->state(), State::Waiting);
  EXPECT_TRUE(Shown("timerPanel"));
  EXPECT_FALSE(Shown("helpPanel"));
  EXPECT_EQ(TextOf("timer"), "0h 00m 00s");

  SetClock(played + kDay + kTicksPerMs);
  // The scene stays open here; a single frame must be enough to turn waiting into ready and swap
  // the panels.
  Frames(1);
  EXPECT_EQ(manager->state(), State::Ready);
  EXPECT_FALSE(Shown("timerPanel"));
  EXPECT_TRUE(Shown("helpPanel"));
  EXPECT_EQ(TextOf("TableTwoAmount"), "10");
}

TEST_F(MasterStrikeTest, TheCountdownTicksLiveWhileTheSceneIsOpen) {
  SetMasterStrikeTime(now);
  const int64_t played = now;
  Open();
  // The text drops part seconds: 1999 ms after the play 86,398,001 ms remain, shown as 23h 59m
  // 58s. The fourth row is 75,477 s after it, which leaves 10,923 s, or 3h 02m 03s.
  const std::pair<int64_t, const char*> moments[] = {
      {0, "24h 00m 00s"},
      {1000, "23h 59m 59s"},
      {1999, "23h 59m 58s"},
      {(20 * 3600 + 57 * 60 + 57) * 1000LL, "3h 02m 03s"},
      {86'399'000, "0h 00m 01s"},
  };
  for (const auto& [elapsedMs, text] : moments) {
    SetClock(played + elapsedMs * kTicksPerMs);
    Frames(1);
    EXPECT_EQ(TextOf("timer"), text) << elapsedMs << " ms after the play";
    EXPECT_EQ(manager->state(), State::Waiting);
  }
  EXPECT_FALSE(Shown("clockNotice"));
}

TEST_F(MasterStrikeTest, AClockSetBackGivesNoFreePlay) {
  const int64_t played = now;
  SetMasterStrikeTime(played);
  // Four days now separate the clock from the end of the wait, but the countdown is capped at the
  // full 24 hours.
  SetClock(played - 3 * kDay);
  Open();
  EXPECT_EQ(manager->state(), State::Waiting);
  EXPECT_EQ(TextOf("timer"), "24h 00m 00s");
  EXPECT_TRUE(Shown("clockNotice"));
  // Called directly instead of through the button, so the refusal must come from the manager. The
  // stored time must stay too, or a refused play would start the wait anew.
  manager->PlayFree();
  EXPECT_EQ(manager->state(), State::Waiting);
  EXPECT_EQ(MasterStrikeTime(), played);

  // Putting the clock right again gives nothing early either: the wait still counts from the real play.
  SetClock(played + kDay);
  Frames(1);
  EXPECT_EQ(manager->state(), State::Waiting);
  EXPECT_FALSE(Shown("clockNotice"));
  SetClock(played + kDay + kTicksPerMs);
  Frames(1);
  EXPECT_EQ(manager->state(), State::Ready);
}

TEST_F(MasterStrikeTest, NothingMovesOrShootsBeforeThePlayNorWhileTheStrikeRuns) {
  Open();
  const engine::Vec3 home = Striker()->Position();
  // Before the play is started, a pull must neither show the aim nor give the striker any speed.
  Pull(Striker(), {0, -1});
  EXPECT_FALSE(Striker()->GetComponent<OfflineStriker>()->AimShown());
  EXPECT_EQ(Striker()->GetComponent<engine::RigidBody2D>()->velocity().Magnitude(), 0);
  EXPECT_FALSE(manager->MayPlaceStriker(nullptr));

  Click("PlayFreeButton");
  EXPECT_TRUE(manager->MayPlaceStriker(nullptr));
  Pull(Striker(), {0.6f, 0});
  EXPECT_FALSE(manager->MayPlaceStriker(nullptr));
  EXPECT_FALSE(manager->MayPull(*Striker()));
  ASSERT_TRUE(RunUntil([&] { return manager->chance == 2; }, 12));
  // Once the strike is counted the striker may be moved again, but the test expects a pull to be
  // allowed only after it is home.
  EXPECT_TRUE(manager->canMoveStriker);
  ASSERT_TRUE(RunUntil([&] { return StrikerHome(); }, 3));
  EXPECT_NEAR(Striker()->Position().x, home.x, 1e-4);
  EXPECT_NEAR(Striker()->Position().y, home.y, 1e-4);
  EXPECT_TRUE(manager->MayPull(*Striker()));
}

TEST_F(MasterStrikeTest, APocketedStrikerCountsNothingAndComesHomeASecondLater) {
  Open();
  Click("PlayFreeButton");
  // The striker itself is the object put into the pocket, so the strike is used up and no piece is
  // gained.
  Strike({Striker()});
  EXPECT_EQ(manager->goaled, 0);
  EXPECT_EQ(manager->chance, 2);
  // The default of -1 tells a chance that was never saved from a saved one.
  EXPECT_EQ(Profile().GetInt("chance", -1), 2);
  EXPECT_FALSE(StrikerHome());
  EXPECT_TRUE(manager->canMoveStriker);
  ASSERT_TRUE(RunUntil([&] { return StrikerHome(); }, 2.5));
  EXPECT_GE(rt->Time(), 1.0);
  EXPECT_NEAR(Striker()->Position().y, -OfflineStrikerAnimator::kBaseLineY, 1e-4);
  EXPECT_TRUE(manager->MayPull(*Striker()));
}

// How a play ends and how the player leaves it.
// The corner home button lies under the panels' shade: a panel is left by its own buttons or the back key.
enum class Leave { CollectAndPlayAgain, BackKey, EndPanelHome };
// One row of the reward test. The entries of perStrike may add up to three at most, as they index
// the three pieces, and their number is the number of strikes played. No row pays both coins and
// gems.
struct Play {
  const char* name;
  std::vector<int> perStrike;  // pieces pocketed in each strike, in order
  int coins, gems;             // paid
  const char* jingle;          // the clip that plays with the reward panel; nullptr: no panel
  Leave leave;
};

class MasterStrikeRewardTest : public MasterStrikeTest, public ::testing::WithParamInterface<Play> {};

TEST_P(MasterStrikeRewardTest, PaysItsTableRowOnceAndTheProfileKeepsIt) {
  const Play& play = GetParam();
  Open();
  Click("PlayFreeButton");
  int next = 0;
  for (int pocketed : play.perStrike) {
    std::vector<engine::Object*> pieces;
    for (int i = 0; i < pocketed; ++i) pieces.push_back(Piece(next++));
    Strike(pieces);
  }
  EXPECT_EQ(manager->state(), State::Finished);
  EXPECT_EQ(manager->chance, 3 - static_cast<int>(play.perStrike.size()));
  EXPECT_FALSE(manager->MayPull(*Striker()));
  EXPECT_FALSE(Shown("overflowInfoPanel"));
  // Paid as the panel opens.
  EXPECT_EQ(keys::kCoins.Get(), 5000 + play.coins);
  EXPECT_EQ(keys::kGems.Get(), 15 + play.gems);
  if (play.jingle) {
    EXPECT_TRUE(Shown("rewardedPanel"));
    EXPECT_EQ(TextOf("rewardMessage"), play.gems ? "You have earned " + std::to_string(play.gems) + " gems"
                                                 : "You have earned " + std::to_string(play.coins) + " coins");
    EXPECT_EQ(Plays(play.jingle), 1);
  } else {
    EXPECT_FALSE(Shown("rewardedPanel"));
    EXPECT_TRUE(Shown("endPanel"));
    EXPECT_EQ(Plays("win.wav") + Plays("gameover.wav"), 0);
  }

  switch (play.leave) {
    case Leave::CollectAndPlayAgain: {
      // Collecting tells the leaderboard's service hook, which a signed-in player's log view shows.
      LeaderBoardManager* board = LeaderBoardManager::getInstance();
      ASSERT_NE(board, nullptr);
      board->socialSignedIn = true;
      board->socialId = "100001";
      engine::Object* log = rt->CreateObject("LogView");
      log->AddComponent<engine::Text>();
      board->logView = log->Ref();
      Click("CollectButton");
      EXPECT_EQ(log->GetComponent<engine::Text>()->text, "100001\n");
      EXPECT_FALSE(Shown("rewardedPanel"));
      EXPECT_TRUE(Shown("endPanel"));
      Click("PlayAgainButton");
      Frames(1);
      EXPECT_EQ(rt->SceneName(), "MasterStrikeMatch");
      break;
    }
    case Leave::BackKey:
      Back();
      Frames(1);
      EXPECT_EQ(rt->SceneName(), "menu");
      break;
    case Leave::EndPanelHome:
      if (play.jingle) Click("CollectButton");
      Click("EndHomeButton");
      Frames(1);
      EXPECT_EQ(rt->SceneName(), "menu");
      break;
  }
  EXPECT_EQ(keys::kCoins.Get(), 5000 + play.coins);
  EXPECT_EQ(keys::kGems.Get(), 15 + play.gems);

  SetClock(now + 60 * 1000 * kTicksPerMs);
  Restart();
  EXPECT_EQ(keys::kCoins.Get(), 5000 + play.coins);
  EXPECT_EQ(keys::kGems.Get(), 15 + play.gems);
  Open();
  EXPECT_EQ(manager->state(), State::Waiting);
  EXPECT_EQ(TextOf("timer"), "23h 59m 00s");
}

// The total decides the reward, not its spread: {3} and {1, 1, 1} both pay 7500 coins, two pieces
// pay 10 gems and one pays 500 coins. Between them the rows take every way of leaving. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Plays, MasterStrikeRewardTest,
    ::testing::Values(Play{"AllThreeWithTheFirstStrike", {3}, 7500, 0, "gameover.wav", Leave::CollectAndPlayAgain},
                      Play{"OneAPieceOverThreeStrikes", {1, 1, 1}, 7500, 0, "gameover.wav", Leave::BackKey},
                      Play{"TwoThenNothing", {2, 0, 0}, 0, 10, "win.wav", Leave::EndPanelHome},
                      Play{"OneInTheLastStrike", {0, 0, 1}, 500, 0, "win.wav", Leave::BackKey},
                      Play{"Nothing", {0, 0, 0}, 0, 0, nullptr, Leave::EndPanelHome}),
    [](const ::testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
