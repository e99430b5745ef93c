// The card game's rules on hand-made positions: follow-suit, the take-back, a trick won, the last card and the
// winner; and the deal over many seeds.
#include "game/cards/card_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "headless_game.h"

namespace game::cards {
namespace {

using Kind = PlayOutcome::Kind;

// Shorthand for the table below: a card is written as suit and value, with 14 for the ace, and
// becomes the deck index that the rules work with.
constexpr int C(Suit s, int value) { return IndexOf(s, value); }
constexpr Suit S = Suit::SPADE, H = Suit::HEART, CL = Suit::CLUB;

// Hands are compared element by element, so both sides need one order. The table may list cards in
// any order; since only the expected side is sorted in the checks, a match also shows that Play
// leaves each hand in ascending index order.
Hand Sorted(Hand h) {
  std::sort(h.begin(), h.end());
  return h;
}

// The led card lies on the table and must not be listed in either hand as well. With no led card,
// the leader is the seat about to lead.
struct Position {
  Hand user, computer;
  Seat leader;
  std::optional<int> led;
  bool firstPlay = false;
};

CardGame Make(const Position& p) {
  CardGame g;
  g.hands = {Sorted(p.user), Sorted(p.computer)};
  g.leader = p.leader;
  g.ledCard = p.led;
  g.firstPlay = p.firstPlay;
  g.outOfPlay.clear();
  // Each card must be in exactly one place for CardsConserved to hold, so whatever is neither in a
  // hand nor led goes out of play. An empty led card equals no index and so excludes nothing here.
  for (int c = 0; c < kDeckSize; ++c)
    if (!Holds(g.hands[0], c) && !Holds(g.hands[1], c) && p.led != c) g.outOfPlay.push_back(c);
  return g;
}

// On a refusal the hands after must repeat the hands before. An empty winner means the game goes
// on.
struct RuleCase {
  std::string name;
  Position before;
  Seat seat;
  int card;
  Kind kind;
  Refusal refusal;
  Seat taker;  // for TrickWon and TakeBack
  Hand userAfter, computerAfter;
  std::optional<Seat> winner;
};

// The user holds the nine of hearts, so this position binds the answer to hearts; the computer's
// five has already left its hand.
const Position kComputerLedHeart{{C(H, 9), C(S, 13)}, {C(CL, 4), C(CL, 8)}, Seat::Computer, C(H, 5)};
// The computer has no heart here, so any answer is allowed and turns the trick into a take-back.
const Position kUserLedHeart{{C(S, 13), C(CL, 7)}, {C(CL, 2), C(S, 3)}, Seat::User, C(H, 5)};

// With the suit followed, the higher card takes the trick and both cards leave play. Without it
// the leader gets both cards: the computer leads the five of hearts, the user drops the seven of
// clubs, and the computer's four of clubs becomes a hand of three. An empty hand wins only once
// the lead is answered, and the user wins if both run out.
const RuleCase kRuleCases[] = {
    {"HolderOfTheLedSuitMustFollow", kComputerLedHeart, Seat::User, C(S, 13), Kind::Refused,
     Refusal::MustFollowSuit, Seat::User, {C(H, 9), C(S, 13)}, {C(CL, 4), C(CL, 8)}, {}},
    {"HigherFollowerWinsTheTrick", kComputerLedHeart, Seat::User, C(H, 9), Kind::TrickWon, Refusal::None,
     Seat::User, {C(S, 13)}, {C(CL, 4), C(CL, 8)}, {}},
    {"LowerFollowerLosesTheTrick",
     {{C(H, 3), C(S, 13)}, {C(CL, 4)}, Seat::Computer, C(H, 5)}, Seat::User, C(H, 3), Kind::TrickWon,
     Refusal::None, Seat::Computer, {C(S, 13)}, {C(CL, 4)}, {}},
    {"UserWithoutTheSuitPlaysAnyCardAndTheComputerTakesBoth",
     {{C(S, 13), C(CL, 7)}, {C(CL, 4)}, Seat::Computer, C(H, 5)}, Seat::User, C(CL, 7), Kind::TakeBack,
     Refusal::None, Seat::Computer, {C(S, 13)}, {C(H, 5), C(CL, 7), C(CL, 4)}, {}},
    {"ComputerWithoutTheSuitSendsTheUserBothCards", kUserLedHeart, Seat::Computer, C(CL, 2), Kind::TakeBack,
     Refusal::None, Seat::User, {C(S, 13), C(H, 5), C(CL, 7), C(CL, 2)}, {C(S, 3)}, {}},
    {"UserLastCardWinsOnceTheTrickIsCleared",
     {{}, {C(H, 9), C(S, 2)}, Seat::User, C(H, 5)}, Seat::Computer, C(H, 9), Kind::TrickWon, Refusal::None,
     Seat::Computer, {}, {C(S, 2)}, Seat::User},
    {"UserLastCardWinsInTheMiddleOfATakeBack",
     {{C(S, 13)}, {C(CL, 4)}, Seat::Computer, C(H, 5)}, Seat::User, C(S, 13), Kind::TakeBack, Refusal::None,
     Seat::Computer, {}, {C(S, 13), C(H, 5), C(CL, 4)}, Seat::User},
    {"BothHandsEmptyTheUserWins", {{}, {C(H, 9)}, Seat::User, C(H, 5)}, Seat::Computer, C(H, 9), Kind::TrickWon,
     Refusal::None, Seat::Computer, {}, {}, Seat::User},
    {"ComputerLastCardWins", {{C(H, 9), C(S, 2)}, {}, Seat::Computer, C(H, 5)}, Seat::User, C(H, 9),
     Kind::TrickWon, Refusal::None, Seat::User, {C(S, 2)}, {}, Seat::Computer},
    {"LeadingTheLastCardDoesNotEndTheGame", {{C(H, 5)}, {C(H, 9)}, Seat::User, {}}, Seat::User, C(H, 5),
     Kind::Led, Refusal::None, Seat::User, {}, {C(H, 9)}, {}},
    {"TheAceOfSpadesLeadsTheFirstPlay",
     {{C(S, 14), C(H, 14)}, {C(S, 2)}, Seat::User, {}, true}, Seat::User, C(H, 14), Kind::Refused,
     Refusal::AceOfSpadesLeads, Seat::User, {C(S, 14), C(H, 14)}, {C(S, 2)}, {}},
    {"ComputerAnswersTheAceOfSpades", {{C(H, 14)}, {C(S, 2), C(H, 4)}, Seat::User, C(S, 14)}, Seat::Computer,
     C(S, 2), Kind::TrickWon, Refusal::None, Seat::User, {C(H, 14)}, {C(H, 4)}, {}},
    {"NobodyPlaysOutOfTurn", kComputerLedHeart, Seat::Computer, C(CL, 4), Kind::Refused, Refusal::NotYourTurn,
     Seat::User, {C(H, 9), C(S, 13)}, {C(CL, 4), C(CL, 8)}, {}},
    {"OnlyCardsInHandArePlayed", kComputerLedHeart, Seat::User, C(H, 10), Kind::Refused, Refusal::NotInHand,
     Seat::User, {C(H, 9), C(S, 13)}, {C(CL, 4), C(CL, 8)}, {}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw contents of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class RuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTable, MoveGivesItsOutcome) {
  const RuleCase& c = GetParam();
  CardGame game = Make(c.before);
  // Play changes the game in place, so the state to compare with has to be copied first.
  const CardGame before = game;
  PlayOutcome out = Play(game, c.seat, c.card);
  EXPECT_EQ(out.kind, c.kind);
  EXPECT_EQ(out.refusal, c.refusal);
  EXPECT_EQ(game.hand(Seat::User), Sorted(c.userAfter));
  EXPECT_EQ(game.hand(Seat::Computer), Sorted(c.computerAfter));
  EXPECT_EQ(game.winner, c.winner);
  EXPECT_TRUE(CardsConserved(game));
  // A refused move must leave the table and the discards as they were; the hands are covered by
  // the checks above.
  if (c.kind == Kind::Refused) {
    EXPECT_EQ(game.ledCard, before.ledCard);
    EXPECT_EQ(game.outOfPlay, before.outOfPlay);
  }
  if (c.kind == Kind::TrickWon || c.kind == Kind::TakeBack) {
    EXPECT_EQ(out.taker, c.taker);
    EXPECT_FALSE(game.ledCard);
    // Once there is a winner nobody is to play, so the next leader can only be checked while the
    // game is open.
    if (!c.winner) {
      EXPECT_EQ(game.ToPlay(), c.taker) << "the taker leads next";
    }
  }
  // The two cards are the led one and its answer.
  if (c.kind == Kind::TrickWon) {
    EXPECT_EQ(game.outOfPlay.size(), before.outOfPlay.size() + 2) << "a cleared trick leaves play";
  }
  if (c.kind == Kind::Led) {
    EXPECT_EQ(game.ledCard, c.card);
    EXPECT_EQ(game.ToPlay(), Other(c.seat));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleTable, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return info.param.name; });

TEST(CardGameRules, NoMoveOnceTheGameIsWon) {
  CardGame game = Make({{}, {C(H, 9)}, Seat::User, {}});
  game.winner = Seat::User;
  // It is also not the computer's turn here, so this shows that the end of the game is reported
  // ahead of the turn.
  EXPECT_EQ(Play(game, Seat::Computer, C(H, 9)).refusal, Refusal::GameOver);
  EXPECT_FALSE(game.ToPlay());
}

TEST(CardGameRules, OnlyAnAnswerThatHoldsTheLedSuitIsBound) {
  CardGame game = Make(kComputerLedHeart);
  EXPECT_EQ(SuitToFollow(game, Seat::User), Suit::HEART);
  EXPECT_EQ(SuitToFollow(game, Seat::Computer), std::nullopt) << "the leader follows nothing";
  game.hand(Seat::User) = {C(S, 13)};
  EXPECT_EQ(SuitToFollow(game, Seat::User), std::nullopt);
}

TEST(CardGameDeal, HandsDifferByAtMostTheAddedAceAndItsHolderLeads) {
  std::set<Seat> aceAddedTo;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    // Even seeds deal as a first launch, odd seeds as a later one, so both kinds get 200 deals.
    const bool firstLaunch = seed % 2 == 0;
    Pick pick = SeededPick(seed);
    const int total = DrawTotalCards(pick);
    ASSERT_GE(total, kTotalCardsLow);
    ASSERT_LT(total, kTotalCardsHigh);
    CardGame game = Deal(firstLaunch, total, pick);
    ASSERT_TRUE(CardsConserved(game)) << seed;
    const int user = static_cast<int>(game.hand(Seat::User).size());
    const int computer = static_cast<int>(game.hand(Seat::Computer).size());
    const Seat holder = Holds(game.hand(Seat::User), kAceOfSpades) ? Seat::User : Seat::Computer;
    // The line above falls back to the computer when the user lacks the ace, so this proves that
    // the ace was dealt at all.
    EXPECT_TRUE(Holds(game.hand(holder), kAceOfSpades));
    EXPECT_EQ(game.ToPlay(), holder) << seed;
    EXPECT_TRUE(game.firstPlay);
    if (firstLaunch) {
      EXPECT_EQ(holder, Seat::User) << seed;
    }
    // The ace was among the cards drawn. An odd total gives the user the extra card: 41 splits
    // into 21 and 20.
    if (game.totalCards == total) {
      EXPECT_EQ(user, (total + 1) / 2) << seed;
      EXPECT_EQ(computer, total / 2) << seed;
    } else {
      // Otherwise the ace came on top of the deal and its holder has one card more than the split:
      // from 41, the user would hold 22 or the computer 21.
      ASSERT_EQ(game.totalCards, total + 1) << seed;
      aceAddedTo.insert(holder);
      const int dealtToHolder = holder == Seat::User ? (total + 1) / 2 : total / 2;
      EXPECT_EQ(static_cast<int>(game.hand(holder).size()), dealtToHolder + 1) << seed;
    }
  }
  // A first launch gives the ace to the user, so the computer's share can only come from the odd
  // seeds.
  EXPECT_EQ(aceAddedTo.size(), 2u) << "an added ace goes to either hand";
}

TEST(CardGameDeal, BeforeTheDealTheWholeDeckIsOutOfPlay) {
  CardGame game;
  EXPECT_TRUE(CardsConserved(game));
  EXPECT_EQ(game.ToPlay(), Seat::User);
}

TEST(CardGameDeal, SameDrawsSameDeal) {
  // Two picks with one seed, so that each deal starts from the same point in the draws.
  Pick a = SeededPick(7), b = SeededPick(7);
  EXPECT_EQ(Deal(false, 41, a).hands, Deal(false, 41, b).hands);
}

TEST(CardGameCards, EachSuitIsOneRunHighestFirstWithItsOwnPicture) {
  EXPECT_EQ(CardOf(kAceOfSpades).suit, Suit::SPADE);
  EXPECT_EQ(CardOf(kAceOfSpades).value, kAceValue);
  std::set<std::string> pictures;
  for (int i = 0; i < kDeckSize; ++i) {
    const Card c = CardOf(i);
    EXPECT_EQ(IndexOf(c.suit, c.value), i);
    EXPECT_EQ(static_cast<int>(c.suit), i / kSuitSize);
    // Depth counts down from the ace within a suit: the ace is 0 and a ten is 4.
    EXPECT_EQ(DepthOf(i), kAceValue - c.value);
    const std::string picture(CardSprite(i));
    // The first letter is cut off so that its case does not matter to the search.
    EXPECT_NE(picture.find(std::string(SuitName(c.suit)).substr(1)), std::string::npos) << picture;
    pictures.insert(picture);
  }
  // A set drops duplicates, so a full count means that no two cards share a picture.
  EXPECT_EQ(pictures.size(), static_cast<size_t>(kDeckSize));
  EXPECT_EQ(CardName(kAceOfSpades), "card_a_spades");
  EXPECT_EQ(CardName(IndexOf(Suit::CLUB, 10)), "card_10_clubs");
}

}  // namespace
}  // namespace game::cards
