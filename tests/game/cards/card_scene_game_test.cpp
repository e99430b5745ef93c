// Whole games in the real card scene, played through the pointer by a player who taps a random legal card and
// then DEAL, and who answers every hint panel. After every frame each card of the player's hand has exactly one
// object on screen and the rules' 52 cards are all in place; every game reaches the end panel, which names the
// ending (a win pays the coins), and the end panel's buttons replay or go home.
#include <algorithm>
#include <random>

#include "card_scene_fixture.h"
#include "engine/ui/text.h"
#include "game/cards/card_mover.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

// 30 games in three shards of ten, which ctest runs side by side (a sanitizer build plays ten in about 15 s).
constexpr int kShards = 3;
constexpr int kGamesPerShard = 10;
constexpr double kGameLimitSeconds = 1800;

class CardSceneGameTest : public CardSceneTest {
 protected:
  // One frame of the player: answer a hint, or choose a legal card, or press DEAL on the chosen one.
  void PlayerActs(std::mt19937& gen) {
    if (input && engine::Input::Get().held()) return;
    if (engine::Object* button = OpenHintButton()) {
      TapUi(button);
      return;
    }
    if (!manager->playerTurn || manager->busy()) return;
    std::vector<int> legal = cards::LegalCards(manager->game, cards::Seat::User);
    ASSERT_FALSE(legal.empty());
    std::optional<int> selected = manager->hand.selected();
    if (selected && std::find(legal.begin(), legal.end(), *selected) != legal.end()) {
      TapUi(manager->dealButton);
      return;
    }
    const int card = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(gen)];
    ASSERT_TRUE(TapCard(card)) << cards::CardName(card) << " is not on screen";
  }

  // The computer's face-down cards on show: as many as it holds, at most all of them.
  size_t ShownBacks() const {
    return static_cast<size_t>(std::count_if(manager->defaultCards.begin(), manager->defaultCards.end(),
                                             [](const engine::Object* back) { return back->activeSelf(); }));
  }

  // Each card of the player's hand has one object on screen (in its column, or on the table while its trick
  // resolves); no card has two.
  ::testing::AssertionResult ScreenMatchesRules() const {
    if (!cards::CardsConserved(manager->game)) return ::testing::AssertionFailure() << "the rules lost a card";
    std::vector<int> objects(cards::kDeckSize, 0);
    for (engine::Object* o : rt.Objects()) {
      if (o->IsDestroyed() || !o->GetComponent<CardMover>()) continue;
      for (int c = 0; c < cards::kDeckSize; ++c)
        if (o->name == cards::CardName(c) + "(Clone)") ++objects[static_cast<size_t>(c)];
    }
    for (int c = 0; c < cards::kDeckSize; ++c) {
      const int n = objects[static_cast<size_t>(c)];
      if (n > 1) return ::testing::AssertionFailure() << cards::CardName(c) << " has " << n << " objects";
      if (n == 0 && cards::Holds(manager->usercards(), c))
        return ::testing::AssertionFailure() << cards::CardName(c) << " is in the hand but not on screen";
    }
    return ::testing::AssertionSuccess();
  }
};

class WholeCardGames : public CardSceneGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeCardGames, EveryGameReachesTheEndPanelWithEveryCardInPlace) {
  std::mt19937 gen(static_cast<uint32_t>(17 + GetParam()));
  int wins = 0, takeBacksToUser = 0;
  for (int g = 0; g < kGamesPerShard; ++g) {
    if (g % 4 == 0) keys::kFirstLaunch.Set(1);
    // Seeds far apart: the engine's source gives seed n + 1 the stream of seed n shifted by one draw.
    Load(static_cast<uint64_t>(100 + 10007 * (GetParam() * kGamesPerShard + g)));
    const int coinsBefore = keys::kCoins.Get();
    const int xpBefore = keys::kXp.Get();
    bool sawTakeBack = false;
    while (!Open(manager->endPanel.panel)) {
      ASSERT_LT(rt.Time(), kGameLimitSeconds * (g + 1)) << "game " << g << " did not end";
      PlayerActs(gen);
      if (HasFatalFailure()) return;
      Frames(1);
      ASSERT_TRUE(ScreenMatchesRules()) << "game " << g << " at " << rt.Time();
      if (manager->playerTurn) {
        ASSERT_EQ(ShownBacks(), std::min(manager->comcards().size(), manager->defaultCards.size()))
            << "game " << g << ": the face-down hand shows the wrong count";
        const size_t held = manager->usercards().size();
        ASSERT_EQ(manager->playerCount->text, std::to_string(held) + (held == 1 ? " card" : " cards"))
            << "game " << g << ": the player's own count";
      }
      sawTakeBack = sawTakeBack || manager->hittingUser;
    }
    takeBacksToUser += sawTakeBack;
    ASSERT_TRUE(manager->game.winner);
    const bool won = *manager->game.winner == cards::Seat::User;
    wins += won;
    EXPECT_TRUE(manager->usercards().empty() == won);
    EXPECT_EQ(keys::kCoins.Get(), coinsBefore + (won ? GameManager::WIN_COINS : 0));
    EXPECT_EQ(manager->endPanel.title->text, won ? "YOU WON" : "YOU LOST");
    EXPECT_EQ(manager->endPanel.coins->text, won ? "250 coins" : "0 coins");
    // The level manager's match award, the same either way, and the panel says what was credited.
    EXPECT_EQ(keys::kXp.Get(), xpBefore + 50);
    EXPECT_EQ(manager->endPanel.xp->text, "50 XP");
    EXPECT_EQ(manager->endPanel.trophy->activeSelf(), won);
    // The buttons wake up a second after the panel opens; REPLAY deals a fresh game in a fresh scene.
    EXPECT_FALSE(manager->endPanel.replay->interactable);
    Frames(40);
    EXPECT_TRUE(manager->endPanel.replay->interactable);
  }
  // Take-backs to the player happen in most games; that both endings happen is shown by the headless games.
  EXPECT_GT(takeBacksToUser, 0);
  RecordProperty("player_wins", wins);
}

INSTANTIATE_TEST_SUITE_P(Shards, WholeCardGames, ::testing::Range(0, kShards));

TEST_F(CardSceneGameTest, EndPanelReplaysQuitDialogGoesHomeAndTheMenuLeadsBack) {
  std::mt19937 gen(5);
  keys::kFirstLaunch.Set(0);
  Load(7);
  while (!Open(manager->endPanel.panel) || !manager->endPanel.replay->interactable) {
    ASSERT_LT(rt.Time(), kGameLimitSeconds);
    PlayerActs(gen);
    if (HasFatalFailure()) return;
    Frames(1);
  }
  const int finished = manager->object()->Id();
  ASSERT_TRUE(TapUi(manager->endPanel.replay->object()));
  Frames(3);
  EXPECT_EQ(rt.SceneName(), "offline");
  manager = rt.FindObjectOfType<GameManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager->object()->Id(), finished);
  EXPECT_FALSE(manager->game.winner);

  ASSERT_TRUE(TapUi(rt.Find("QuitButton")));
  Frames(2);
  ASSERT_TRUE(Open(manager->quitDialog));
  ASSERT_TRUE(TapUi(rt.Find("QuitNo")));
  Frames(2);
  EXPECT_FALSE(Open(manager->quitDialog));
  // The back key opens the dialog and closes it again.
  input->QueueBack();
  Frames(1);
  ASSERT_TRUE(Open(manager->quitDialog));
  input->QueueBack();
  Frames(1);
  EXPECT_FALSE(Open(manager->quitDialog));
  ASSERT_TRUE(TapUi(rt.Find("QuitButton")));
  Frames(2);
  ASSERT_TRUE(TapUi(rt.Find("QuitYes")));
  Frames(3);
  EXPECT_EQ(rt.SceneName(), "menu");
  // The menu's card game entry leads back in.
  ASSERT_TRUE(TapUi(rt.Find("CardGameButton")));
  Frames(3);
  EXPECT_EQ(rt.SceneName(), "offline");
}

}  // namespace
}  // namespace game
