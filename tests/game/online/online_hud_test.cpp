// The online parts of the match HUD, on two devices in one process: the give-up dialog, the chat and the results.
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/game/online/online_pair_fixture.h"

namespace game {
namespace {

using Mode = LevelManager::GameMode;

TEST_F(OnlinePairTest, TheGiveUpDialogOffersToQuitBeforeTheMatchAndToGiveUpTheStakeAfter) {
  a = std::make_unique<OnlineDevice>(Mode::MULTIPLAYER);
  a->Open();
  ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == MatchmakingManager::State::Waiting; }));
  const OnlineHud& hud = a->manager->online;
  a->In([&] { a->manager->ShowQuitDialog(); });
  EXPECT_TRUE(a->manager->hud.quitPanel->activeSelf());
  EXPECT_EQ(hud.quitMessage->text, "Do you want to quit the game?");
  EXPECT_EQ(hud.quitSubMessage->text, "");
  EXPECT_EQ(hud.quitButton->text, "Quit");
  a->In([&] { a->manager->HideQuitDialog(); });
  a.reset();

  Meet();
  a->In([&] { a->manager->ShowQuitDialog(); });
  EXPECT_EQ(a->manager->online.quitMessage->text, "Do you want to Give Up?");
  EXPECT_EQ(a->manager->online.quitSubMessage->text, "You will lose 250 bet coins");
  EXPECT_EQ(a->manager->online.quitButton->text, "Give Up");
  a->In([&] { a->manager->HideQuitDialog(); });

  // Once the match is over there is no stake left to lose: the back key only offers to quit.
  b->In([&] { b->manager->LeaveAndGoHome(); });
  ASSERT_TRUE(RunUntil([&] { return a->manager->isGameOver; }));
  a->In([&] { a->manager->ShowQuitDialog(); });
  EXPECT_EQ(a->manager->online.quitMessage->text, "Do you want to quit the game?");
  EXPECT_EQ(a->manager->online.quitSubMessage->text, "");
  EXPECT_EQ(a->manager->online.quitButton->text, "Quit");
}

// The winner-coins text is twice the stake in the menu's short form of amounts, plain below 10,000.
TEST_F(OnlinePairTest, TheWinnerCoinsAreTwiceTheStakeInTheMenusShortForm) {
  const struct {
    LevelManager::Bet stake;
    const char* text;
  } cases[] = {{LevelManager::Bet::BET_500, "1000 coins"},
               {LevelManager::Bet::BET_2500, "5000 coins"},
               {LevelManager::Bet::BET_5K, "10K coins"},
               {LevelManager::Bet::BET_50K, "100K coins"}};
  for (const auto& c : cases) {
    a = std::make_unique<OnlineDevice>(Mode::MULTIPLAYER);
    a->levels->gameBet = c.stake;
    a->Open();
    Frames(1);
    a->In([&] { a->manager->CurtainClosed(); });
    EXPECT_EQ(a->manager->online.winnercoins->text, c.text);
  }
}

// The creator of a private room shares its code from the waiting screen, through the scene's sharing component.
TEST_F(OnlinePairTest, TheShareButtonOfAPrivateRoomSharesItsCode) {
  a = std::make_unique<OnlineDevice>(Mode::CREATE_ROOM);
  a->Open();
  ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == MatchmakingManager::State::Waiting; }));
  const std::string code = a->client().RoomName();
  ASSERT_TRUE(a->manager->online.shareRoomIdPanel->activeInHierarchy());
  EXPECT_EQ(a->manager->online.matchcode->text, code);
  a->In([&] { a->rt.Find("ShareMatchCode")->GetComponent<engine::Button>()->Click(); });
  Frames(1);
  ASSERT_TRUE(engine::Device::LastShare());
  EXPECT_EQ(engine::Device::LastShare()->text,
            "Join me for a round of Carrom game using the PRIVATE MATCH code " + code +
                ".\nClick on the link to download this awesome,fun game TIVOLY!\n" + a->manager->shareUrl);
}

TEST_F(OnlinePairTest, ARandomOpponentMatchChatsInPresetMessagesOnly) {
  Meet();
  OnlineHud& hud = a->manager->online;
  EXPECT_TRUE(hud.chatButton->activeSelf());
  a->In([&] { a->manager->OpenChatWindow(); });
  EXPECT_TRUE(a->manager->IsChatPannelOpen());
  EXPECT_FALSE(hud.messageBox->object()->activeSelf());
  EXPECT_FALSE(hud.sendMessageButton->activeSelf());
  a->In([&] { a->manager->sendChatMessage(std::string("Nice shot!")); });
  EXPECT_FALSE(a->manager->IsChatPannelOpen());
  ASSERT_TRUE(RunUntil([&] { return b->manager->online.rightChatText->text == "Nice shot!"; }));
  EXPECT_EQ(hud.leftChatText->text, "Nice shot!");
}

TEST_F(OnlinePairTest, APrivateMatchChatsInFreeTextTooAndAnEmptyBoxSendsNothing) {
  Meet(Mode::CREATE_ROOM);
  OnlineHud& hud = b->manager->online;
  b->In([&] { b->manager->OpenChatWindow(); });
  EXPECT_TRUE(hud.messageBox->object()->activeSelf());
  EXPECT_TRUE(hud.sendMessageButton->activeSelf());
  b->In([&] { b->manager->sendChatMessage(); });
  EXPECT_TRUE(b->manager->IsChatPannelOpen()) << "an empty box sends nothing";
  hud.messageBox->text = "rematch at nine?";
  b->In([&] { b->manager->sendChatMessage(); });
  EXPECT_TRUE(hud.messageBox->text.empty());
  ASSERT_TRUE(RunUntil([&] { return a->manager->online.rightChatText->text == "rematch at nine?"; }));
  EXPECT_EQ(hud.leftChatText->text, "rematch at nine?");
}

// The winner, 10 XP short of level 2, is paid and credited through the level manager, which flags the level-up.
TEST_F(OnlinePairTest, TheWinnerSeesTwiceTheStakeAndTheCoinsItReceivedAndLevelsUp) {
  Meet();
  a->In([&] { keys::kXp.Set(190); });
  b->In([&] { b->manager->LeaveAndGoHome(); });
  ASSERT_TRUE(RunUntil([&] { return a->manager->online.adRewardedPanel->activeSelf(); }));
  EXPECT_EQ(a->manager->online.winnercoins->text, "500 coins");
  EXPECT_EQ(a->manager->online.rewardMessage->text, "You have received 500 coins.");
  a->In([&] {
    EXPECT_EQ(keys::kXp.Get(), 240);
    EXPECT_EQ(keys::kLevel.Get(), 2);
    EXPECT_EQ(keys::kLevelUp.Get(), 1);
  });
}

// The loader of the side on turn runs on both devices from the room's turn clock on the server; a turn left
// unshot passes when that clock runs out.
TEST_F(OnlinePairTest, TheTurnLoaderRunsAlikeOnBothDevicesAndATurnLeftUnshotPasses) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  ASSERT_EQ(s.manager->currentLoader, s.manager->hud.playerLoader);
  ASSERT_EQ(w.manager->currentLoader, w.manager->hud.opponentLoader);
  const engine::Image &mine = *s.manager->currentLoader, &theirs = *w.manager->currentLoader;
  ASSERT_TRUE(RunUntil([&] { return mine.fillAmount < 0.999f && theirs.fillAmount < 0.999f; }));
  // One turn of 60 s: a hundredth is 0.6 s, far more than the two clocks' difference on loopback.
  EXPECT_NEAR(mine.fillAmount, theirs.fillAmount, 0.01f);
  EXPECT_EQ(s.manager->turnManager->Turn(), w.manager->turnManager->Turn());
  // The shooter's clock runs out at once; its turn is judged as a shot that pocketed nothing.
  s.manager->turnManager->turnDuration = 0.2f;
  ASSERT_TRUE(RunUntil([&] { return w.MayShoot(); }));
  EXPECT_EQ(s.manager->roundsCompleted(), 1);
  EXPECT_FALSE(s.manager->timesup) << "no shot was made";
  EXPECT_EQ(w.manager->currentLoader, w.manager->hud.playerLoader);
  EXPECT_EQ(s.manager->currentLoader, s.manager->hud.opponentLoader);
  EXPECT_FLOAT_EQ(mine.fillAmount, 1) << "the loader of a turn that ended stands full";
}

}  // namespace
}  // namespace game
