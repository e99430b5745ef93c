// The tutorial's way out, played on a device that has the real menu and online scenes: the end panel's play button
// goes into a random online room at the lowest stake, where a second device meets it; the search, left at once for the
// menu, opens it in its normal variant with the daily challenge's marker.
#include "engine/harness/scripted_input.h"
#include "engine/ui/ui_system.h"
#include "game/board/offline_striker_animator.h"
#include "game/modes/tutorial/help_manager.h"
#include "game/scenes/tutorial_scene.h"
#include "tests/game/online/online_pair_fixture.h"

namespace game {
namespace {

class TutorialToOnlineTest : public OnlinePairTest {
 protected:
  // A player who chose a guest name and has not finished the tutorial, with a high stake chosen in an earlier visit
  // to the menu: the tutorial must not play for it.
  void OpenTutorial() {
    a = std::make_unique<OnlineDevice>(LevelManager::GameMode::OFFLINE_MODE);
    a->rt.RegisterScene("TutorialMatch", BuildTutorialMatch);
    a->In([&] {
      keys::kName.Set("Guest4321");
      keys::kShowHelp.Set(1);
      a->levels->gameBet = LevelManager::Bet::BET_50K;
      a->rt.LoadSceneNow("TutorialMatch");
    });
    Frames(1);
  }
  engine::ScriptedInput& Input() { return *static_cast<engine::ScriptedInput*>(a->rt.Service<engine::Input>().source()); }
  void Click(const std::string& name) {
    std::optional<engine::Vec2> centre;
    a->In([&] {
      if (engine::Object* o = a->rt.Find(name)) centre = engine::UiSystem::CentreOf(*o);
    });
    ASSERT_TRUE(centre.has_value()) << name;
    Input().Queue(engine::PointerEvent::Press, {*centre, true});
    Frames(1);
    Input().QueueRelease();
    Frames(1);
  }
  // Drags on the board from `from` to `to` over a few frames and lets go, as a finger would.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    Input().Queue(engine::PointerEvent::Press, {from});
    Frames(1);
    Input().Queue(engine::PointerEvent::Move, {(from + to) * 0.5f});
    Frames(1);
    Input().Queue(engine::PointerEvent::Move, {to});
    Frames(2);
    Input().QueueRelease();
    Frames(1);
  }
  bool Shown(const std::string& name) {
    bool shown = false;
    a->In([&] {
      engine::Object* o = a->rt.Find(name);
      shown = o && o->activeInHierarchy();
    });
    return shown;
  }
  // The welcome, the slide, and the practice shot pulled straight down, to its end panel.
  void PlayToTheEndPanel() {
    Click("ContinueButton");
    engine::Vec2 knob, striker;
    a->In([&] { knob = a->rt.Find("strikerMoverDown")->Position().xy(); });
    Drag(knob, {0.5f, knob.y});
    a->In([&] { striker = a->rt.FindObjectOfType<HelpManager>()->striker->Position().xy(); });
    EXPECT_NEAR(striker.y, -OfflineStrikerAnimator::kBaseLineY, 1e-5);
    Drag(striker, striker + engine::Vec2{0, -1.2f});
    ASSERT_TRUE(RunUntil([&] { return Shown("hepCompletePanel"); }, 600)) << "the practice shot never came to rest";
  }
  std::string Scene() { return a->rt.SceneName(); }
};

TEST_F(TutorialToOnlineTest, ThePlayButtonMeetsAnotherPlayerInARandomRoomAtTheLowestStake) {
  OpenTutorial();
  PlayToTheEndPanel();
  Click("PlayOnlineButton");
  ASSERT_TRUE(RunUntil([&] { return Scene() == "OnlineMatch"; }, 10));
  a->Bind();
  ASSERT_NE(a->matchmaking, nullptr);
  ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == MatchmakingManager::State::Waiting; }));
  a->In([&] { EXPECT_EQ(keys::kShowHelp.Get(), 0); });
  EXPECT_EQ(a->levels->gameMode, LevelManager::GameMode::MULTIPLAYER);
  EXPECT_EQ(a->levels->gameBet, LevelManager::Bet::BET_250);

  // Random rooms are found by their stake: a player who asks for the lowest one sits down in this room.
  b = std::make_unique<OnlineDevice>(LevelManager::GameMode::MULTIPLAYER);
  b->levels->gameBet = LevelManager::Bet::BET_250;
  b->Open();
  ASSERT_TRUE(RunUntil([&] { return a->manager->IsGameStarted && b->manager->IsGameStarted; }));
  EXPECT_EQ(b->client().RoomName(), a->client().RoomName());
  EXPECT_EQ(a->Coins(), 5000 - 250);
  EXPECT_EQ(b->Coins(), 5000 - 250);
}

TEST_F(TutorialToOnlineTest, QuittingTheSearchRightAfterTheTutorialOpensTheNormalMenuWithTheChallengeMarked) {
  OpenTutorial();
  PlayToTheEndPanel();
  Click("PlayOnlineButton");
  ASSERT_TRUE(RunUntil([&] { return Scene() == "OnlineMatch"; }, 10));
  Frames(2);
  Input().QueueBack();
  Frames(1);
  ASSERT_TRUE(Shown("quitPanel"));
  Click("QuitYes");
  ASSERT_TRUE(RunUntil([&] { return Scene() == "menu"; }, 120));
  Frames(1);
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("HelpFirstMenu"));
  EXPECT_TRUE(Shown("MasterStrikeReady")) << "a player who never played the challenge has it free";
}

}  // namespace
}  // namespace game
