// Whole card games without a screen: the computer against a player that picks uniformly among its legal cards.
// Every game must end, and after every move each of the 52 cards is in exactly one place. A game that has not
// ended after kMoveLimit moves counts as endless.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "game/cards/card_game.h"
#include "game/cards/computer_player.h"

namespace game::cards {
namespace {

constexpr int kGames = 2000;
constexpr int kMoveLimit = 5000;

std::vector<int> LegalCards(const CardGame& game, Seat seat) {
  std::vector<int> out;
  for (int c : game.hand(seat))
    if (CheckPlay(game, seat, c) == Refusal::None) out.push_back(c);
  return out;
}

TEST(HeadlessCardGames, ComputerAgainstRandomLegalPlayerAlwaysEndsAndKeepsEveryCard) {
  std::mt19937 gen(2026);
  Pick pick = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
  int userWins = 0, takeBacks = 0, longest = 0;
  for (int g = 0; g < kGames; ++g) {
    CardGame game = Deal(g % 5 == 0, DrawTotalCards(pick), pick);
    ASSERT_TRUE(CardsConserved(game));
    SuitBelief belief = kBelievesAll;
    int moves = 0;
    while (auto seat = game.ToPlay()) {
      ASSERT_LT(moves, kMoveLimit) << "game " << g << " does not end";
      int card;
      if (*seat == Seat::Computer) {
        card = ComputerMove(game, belief, pick);
      } else {
        std::vector<int> legal = LegalCards(game, Seat::User);
        ASSERT_FALSE(legal.empty()) << "game " << g << ": the player has no legal card";
        card = legal[static_cast<size_t>(pick(static_cast<int>(legal.size())))];
      }
      PlayOutcome out = Play(game, *seat, card);
      ASSERT_NE(out.kind, PlayOutcome::Kind::Refused) << "game " << g << " refused a chosen card";
      ObserveTrick(out, belief);
      takeBacks += out.kind == PlayOutcome::Kind::TakeBack;
      ++moves;
      ASSERT_TRUE(CardsConserved(game)) << "game " << g << " after move " << moves;
    }
    ASSERT_TRUE(game.winner);
    EXPECT_TRUE(game.hand(*game.winner).empty());
    userWins += *game.winner == Seat::User;
    longest = std::max(longest, moves);
  }
  // Both sides win some games and take-backs happen: the games exercised the whole rule set.
  EXPECT_GT(userWins, 0);
  EXPECT_LT(userWins, kGames);
  EXPECT_GT(takeBacks, 0);
  RecordProperty("user_wins", userWins);
  RecordProperty("longest_game_moves", longest);
}

}  // namespace
}  // namespace game::cards
