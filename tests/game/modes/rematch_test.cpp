// REMATCH on the game-over panel of the two offline matches, played from the menu with the local advert
// provider: the same players in a new match of the same scene at once, their sides swapped, with no advert in
// between; a second rematch swaps them back; HOME still goes to the menu through the interstitial.
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "game/board/striker_mover.h"
#include "game/modes/computer/computer_player.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "tests/game/menu/social_fixture.h"

namespace game {
namespace {

using services::LocalAdConfig;

class RematchTest : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    ads = &Install(LocalAdConfig{.latency = 0, .length = 2});
    Install(Config());
    GuestProfile();
    Start();
  }
  OfflineGameManager& Manager() { return *rt.FindObjectOfType<OfflineGameManager>(); }
  // Ends the match with player 1's win and waits for the panel's buttons.
  void EndMatch() {
    Manager().GameOver(Manager().player);
    ASSERT_TRUE(RunUntil([&] { return Shown("rematch"); }, 5)) << "no REMATCH on the game-over panel";
    EXPECT_TRUE(Shown("home"));
    EXPECT_TRUE(Shown("share"));
  }
  template <class Pred>
  bool RunUntil(Pred pred, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frames(1);
      if (pred()) return true;
    }
    return false;
  }
  // REMATCH: the same scene again at once, a fresh match, and no advert on the way.
  void Rematch(const char* scene) {
    Click("rematch");
    Frames(2);
    ASSERT_EQ(rt.SceneName(), scene);
    EXPECT_FALSE(Manager().isGameOver);
    EXPECT_EQ(Manager().player.score + Manager().opponentPlayer.score, 0);
    EXPECT_FALSE(ads->presented()) << "an advert between the matches";
  }
  // A finger pressed at `from` (board units), moved to `to`, and lifted.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    input->Queue(engine::PointerEvent::Press, {from});
    Frames(1);
    input->Queue(engine::PointerEvent::Move, {to});
    Frames(2);
    input->QueueRelease();
    Frames(1);
  }
  void Home() {
    Click("home");
    Frames(2);
    EXPECT_EQ(rt.SceneName(), "menu");
    ASSERT_TRUE(ads->presented());
    EXPECT_EQ(ads->presented()->kind, services::AdKind::Interstitial);
  }

  services::LocalAdMediation* ads = nullptr;
};

TEST_F(RematchTest, PassAndPlaySwapsThePlayersSeatsAndHomeStaysAsItWas) {
  Click("PassAndPlayButton");
  Frames(2);
  ASSERT_EQ(rt.SceneName(), "OfflineMatch");
  EndMatch();
  Rematch("OfflineMatch");
  // Player 2 now sits at the bottom, plays White and begins.
  EXPECT_TRUE(Manager().sidesSwapped);
  EXPECT_EQ(Manager().player1Name, OfflineGameManager::kPlayer2Name);
  EXPECT_EQ(Manager().player2Name, OfflineGameManager::kPlayer1Name);
  EXPECT_EQ(TextOf("LeftName"), OfflineGameManager::kPlayer2Name);
  EXPECT_TRUE(Manager().IsPlayer1Turn());
  EndMatch();
  Rematch("OfflineMatch");
  EXPECT_FALSE(Manager().sidesSwapped);
  EXPECT_EQ(Manager().player1Name, OfflineGameManager::kPlayer1Name);
  EndMatch();
  Home();
}

TEST_F(RematchTest, TheComputerMatchSeatsTheComputerAtTheBottomWhereItBeginsAndTurnsTheBoard) {
  Click("VsComputerButton");
  Click("ComputerLevelHARDButton");
  Frames(2);
  ASSERT_EQ(rt.SceneName(), "ComputerMatch");
  EndMatch();
  Rematch("ComputerMatch");
  ComputerPlayer* computer = rt.FindObjectOfType<ComputerPlayer>();
  ASSERT_NE(computer, nullptr);
  EXPECT_EQ(computer->level, ComputerLevel::Id::Hard);
  EXPECT_EQ(computer->side, MatchController::Side::Bottom);
  EXPECT_EQ(Manager().player1Name, "Computer (Hard)");
  EXPECT_EQ(Manager().player2Name, "You");
  EXPECT_EQ(engine::Camera::main()->object()->Rotation(), 180) << "the person's side faces them";
  // It plays White and takes the first shot.
  ASSERT_TRUE(RunUntil([&] { return !computer->played().empty(); }, 10));
  EXPECT_EQ(computer->played().front().side, MatchController::Side::Bottom);
  // The person's turn from the top: their knob and striker answer the pointer, and the pull shoots down the board.
  OfflineGameManager& m = Manager();
  ASSERT_TRUE(RunUntil([&] { return m.playingSide == MatchController::Side::Top && m.MayPull(*m.opponentStriker); }, 120));
  const engine::Vec2 knob = m.upStrikerMover->object()->Position().xy();
  Drag(knob, knob + engine::Vec2{0.4f, 0});
  Frames(15);
  EXPECT_NEAR(m.opponentStriker->Position().x, knob.x + 0.4f, 1e-3f);
  const engine::Vec2 striker = m.opponentStriker->Position().xy();
  Drag(striker, striker + engine::Vec2{0, 1.0f});
  EXPECT_LT(m.opponentStriker->GetComponent<engine::RigidBody2D>()->velocity().y, -10);
  EndMatch();
  Rematch("ComputerMatch");
  computer = rt.FindObjectOfType<ComputerPlayer>();
  EXPECT_EQ(computer->side, MatchController::Side::Top);
  EXPECT_EQ(Manager().player1Name, "You");
  EXPECT_EQ(engine::Camera::main()->object()->Rotation(), 0);
  EndMatch();
  Home();
}

}  // namespace
}  // namespace game
