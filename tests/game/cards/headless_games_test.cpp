// Whole card games without a screen: the computer against a player that picks uniformly among its legal cards.
// Every game must end, and after every move each of the 52 cards is in exactly one place. A game that has not
// ended after kMoveLimit moves counts as endless.
#include <gtest/gtest.h>

#include "headless_game.h"

namespace game::cards {
namespace {

constexpr int kGames = 2000;
constexpr int kMoveLimit = 5000;

TEST(HeadlessCardGames, ComputerAgainstRandomLegalPlayerAlwaysEndsAndKeepsEveryCard) {
  Pick pick = SeededPick(2026);
  int userWins = 0, takeBacks = 0, brokenAt = -1;
  for (int g = 0; g < kGames; ++g) {
    CardGame game = Deal(g % 5 == 0, DrawTotalCards(pick), pick);
    ASSERT_TRUE(CardsConserved(game));
    HeadlessResult result = PlayHeadless(game, pick, kMoveLimit, [&](const CardGame& now, const PlayOutcome& out) {
      takeBacks += out.kind == PlayOutcome::Kind::TakeBack;
      if (brokenAt < 0 && !CardsConserved(now)) brokenAt = g;
    });
    ASSERT_TRUE(result.ended) << "game " << g << " did not end after " << result.moves << " moves";
    ASSERT_EQ(brokenAt, -1) << "a card was lost or duplicated";
    ASSERT_TRUE(game.winner);
    EXPECT_TRUE(game.hand(*game.winner).empty());
    userWins += *game.winner == Seat::User;
  }
  // Both sides win some games and take-backs happen: the games went through the whole rule set.
  EXPECT_GT(userWins, 0);
  EXPECT_LT(userWins, kGames);
  EXPECT_GT(takeBacks, 0);
  RecordProperty("player_wins", userWins);
  RecordProperty("take_backs", takeBacks);
}

}  // namespace
}  // namespace game::cards
