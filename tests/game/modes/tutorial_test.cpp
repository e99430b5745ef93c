// The tutorial scene, played in-process from a fresh profile: the slide step, the pull step, the practice shot
// to rest, and the end panel's way into an online match at the lowest stake.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body_2d.h"
#include "game/board/help_striker.h"
#include "game/board/offline_striker_animator.h"
#include "game/modes/tutorial/help_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"
#include "tests/game/modes/solo_mode_fixture.h"

namespace game {
namespace {

class TutorialTest : public SoloModeTest {
 protected:
  void Open() {
    Load("TutorialMatch");
    help = rt->FindObjectOfType<HelpManager>();
    ASSERT_NE(help, nullptr);
  }
  engine::Object* Striker() const { return help->striker; }
  HelpStriker* Aim() const { return Striker()->GetComponent<HelpStriker>(); }
  engine::Vec2 Knob() const { return Named("strikerMoverDown")->Position().xy(); }
  // Presses the slider's knob, drags it to board x and lets go.
  void SlideTo(float x) {
    Press(Knob());
    Frames(1);
    Move({x, Knob().y});
    Frames(2);
    Release();
    Frames(1);
  }
  // The practice shot: slid, then pulled straight down and let go; returns once the striker is at rest.
  void PlayToTheEndPanel() {
    Click("ContinueButton");
    SlideTo(0.5f);
    Pull(Striker(), {0, -1.2f});
    ASSERT_TRUE(RunUntil([&] { return Shown("hepCompletePanel"); }, 10)) << "the shot never came to rest";
  }

  HelpManager* help = nullptr;
};

TEST_F(TutorialTest, TeachesTheSlideThenThePullThenCompletesWithTheShotAtRest) {
  Open();
  EXPECT_TRUE(Shown("tutorialWelcomePanel"));
  EXPECT_FALSE(Shown("StrikerBottom"));
  EXPECT_FALSE(Shown("strikerMoverDown"));
  EXPECT_EQ(Plays("player_turn.wav"), 1);

  Click("ContinueButton");
  EXPECT_FALSE(Shown("tutorialWelcomePanel"));
  EXPECT_TRUE(Shown("StrikerBottom"));
  EXPECT_TRUE(Shown("strikerMoverDown"));
  EXPECT_EQ(TextOf("helpText"), HelpManager::kSlideText);
  EXPECT_TRUE(Shown("dragBubble"));
  EXPECT_TRUE(Shown("dragHelpRight"));

  // Aiming before the first slide does nothing.
  Pull(Striker(), {0, -1});
  EXPECT_FALSE(Aim()->AimShown());
  EXPECT_EQ(Striker()->GetComponent<engine::RigidBody2D>()->velocity().Magnitude(), 0);

  // The slide: the striker follows the knob along the base line, up to the slider's end.
  Press(Knob());
  Frames(1);
  Move({9, Knob().y});
  Frames(2);
  EXPECT_TRUE(help->isDragged);
  EXPECT_FALSE(Shown("dragBubble"));
  EXPECT_FALSE(Shown("dragHelpRight"));
  EXPECT_NEAR(Striker()->Position().x, Named("strikerMoverDownRightEnd")->Position().x, 1e-5);
  EXPECT_NEAR(Striker()->Position().y, -OfflineStrikerAnimator::kBaseLineY, 1e-5);
  Release();
  Frames(1);
  EXPECT_EQ(TextOf("helpText"), HelpManager::kPullText);
  EXPECT_TRUE(Shown("dragHelpDown"));

  // A pull long enough to shoot hides the pull hint; shortened again and let go, it shoots nothing.
  Pull(Striker(), {0, -1}, false);
  EXPECT_TRUE(Aim()->AimShown());
  EXPECT_FALSE(Shown("dragHelpDown"));
  Move(Striker()->Position().xy() + engine::Vec2{0, -0.2f});
  Frames(1);
  Release();
  Frames(1);
  EXPECT_FALSE(Aim()->isMoving);
  EXPECT_EQ(Striker()->GetComponent<engine::RigidBody2D>()->velocity().Magnitude(), 0);

  // Every slide's end shows the pull instruction again.
  SlideTo(-0.8f);
  EXPECT_TRUE(Shown("dragHelpDown"));
  EXPECT_EQ(TextOf("helpText"), HelpManager::kPullText);
  EXPECT_NEAR(Striker()->Position().x, -0.8f, 1e-5);

  // The practice shot pockets nothing and still completes once the striker rests.
  Pull(Striker(), {0, -1.2f});
  EXPECT_TRUE(Aim()->isMoving);
  EXPECT_GT(Striker()->GetComponent<engine::RigidBody2D>()->velocity().y, 0);
  EXPECT_FALSE(Shown("hepCompletePanel"));
  const double shotAt = rt->Time();
  ASSERT_TRUE(RunUntil([&] { return Shown("hepCompletePanel"); }, 10));
  EXPECT_GT(rt->Time() - shotAt, 0.5) << "the striker flew up the board and back";
  EXPECT_EQ(Striker()->GetComponent<engine::RigidBody2D>()->velocity().Magnitude(), 0);
  EXPECT_TRUE(Shown("gameoverPartile"));
  EXPECT_EQ(Plays("win.wav"), 1);
  EXPECT_EQ(rt->FindAllWithTag("Puck").size(), 19u);
  // One practice shot: the striker may not be shot again under the end panel.
  EXPECT_FALSE(help->MayAim());
  EXPECT_EQ(keys::kShowHelp.Get(), 1);
}

// The end panel's button, with a city and stake chosen earlier in the menu.
TEST_F(TutorialTest, FinishingClearsShowHelpAndGoesOnlineAtTheLowestStake) {
  struct Case {
    const char* name;
    bool onlineSceneExists;
    const char* scene;
  } cases[] = {{"online registered", true, "OnlineMatch"}, {"no online scene in this build", false, "menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Profile().SetInt("show_help", 1);
    LevelManager* levels = nullptr;
    if (c.onlineSceneExists) rt->RegisterScene("OnlineMatch", [](engine::Runtime& r) { r.CreateObject("Online"); });
    Open();
    levels = LevelManager::getInstance();
    ASSERT_NE(levels, nullptr);
    levels->city = LevelManager::City::NEWYORK;
    levels->gameBet = LevelManager::Bet::BET_50K;
    levels->gameMode = LevelManager::GameMode::OFFLINE_MODE;
    PlayToTheEndPanel();
    Click("PlayOnlineButton");
    Frames(1);
    EXPECT_EQ(rt->SceneName(), c.scene);
    EXPECT_EQ(keys::kShowHelp.Get(), 0);
    levels = LevelManager::getInstance();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->gameMode, LevelManager::GameMode::MULTIPLAYER);
    EXPECT_EQ(levels->gameBet, LevelManager::Bet::BET_250);
    EXPECT_GE(Plays("click.wav"), 2);
  }
}

// The end panel's other button finishes the tutorial too, and goes on to the lesson that follows it.
TEST_F(TutorialTest, MoreToLearnFinishesTheTutorialAndOpensTheLesson) {
  Profile().SetInt("show_help", 1);
  rt->RegisterScene("LessonMatch", [](engine::Runtime& r) { r.CreateObject("Lesson"); });
  Open();
  PlayToTheEndPanel();
  Click("MoreToLearnButton");
  Frames(1);
  EXPECT_EQ(rt->SceneName(), "LessonMatch");
  EXPECT_EQ(keys::kShowHelp.Get(), 0);
}

TEST_F(TutorialTest, LeavingBeforeTheEndKeepsTheTutorialOffered) {
  Open();
  Click("ContinueButton");
  SlideTo(0.3f);
  Back();
  Frames(1);
  EXPECT_EQ(rt->SceneName(), "menu");
  EXPECT_EQ(keys::kShowHelp.Get(), 1);
}

}  // namespace
}  // namespace game
