// The computer's leads, answers and hits on a table of positions. A position's random choice is checked by
// letting the draw take each of its values in turn: the choices must then be exactly the allowed cards.
#include "game/cards/computer_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace game::cards {
namespace {

// Positions are written as suit and value pairs, turned into card indices, and fed to the
// computer's decision functions. Leads and hits run from tables of cases, while answers and memory
// have tests of their own. Choices replaces the random draw to collect the full set of possible
// cards, and a SuitBelief carries what the computer thinks the player holds from one call to the
// next. Its entries stand in the order spades, hearts, clubs, diamonds, as the expected beliefs
// show.
constexpr int C(Suit s, int value) { return IndexOf(s, value); }
constexpr Suit S = Suit::SPADE, H = Suit::HEART, CL = Suit::CLUB, D = Suit::DIAMOND;

// Hands in the tables are listed in any convenient order, and sorting by card index gives the hand
// order the expectations rely on. Within a suit the higher value comes first: of the spades 3 and
// 9, the "first" is the 9.
Hand Sorted(Hand h) {
  std::sort(h.begin(), h.end());
  return h;
}

// Every card a decision can make, found by running it once for each value of its one draw (a decision that
// draws nothing gives one card).
template <class Decide>
std::set<int> Choices(Decide decide) {
  std::set<int> out;
  // The callback overwrites this during the first pass, so the loop learns its own length. A draw
  // from 3 sets it to 3 and k runs through 0, 1 and 2. A decision may draw only once, since a
  // second draw would get the same k and combinations would be missed.
  int range = 1;
  for (int k = 0; k < range; ++k) {
    out.insert(decide([&](int n) {
      range = n;
      return k;
    }));
  }
  return out;
}

struct LeadCase {
  std::string name;
  Hand hand;
  SuitBelief belief;
  std::set<int> allowed;
};

// A suit weighs as many cards as the hand has of it, or nothing if the belief says the player
// lacks it. Spades 3, 9, 12 and heart 4 weigh 3 to 1, so any of the spades may be led; with the
// spade belief false they weigh 0 to 1 and the heart is led. A tie between some suits gives one
// fixed card, but a tie between all four gives a random spade.
const LeadCase kLeadCases[] = {
    {"StrictlyHeaviestSuitGivesARandomCardOfIt", {C(S, 3), C(S, 9), C(S, 12), C(H, 4)}, kBelievesAll,
     {C(S, 3), C(S, 9), C(S, 12)}},
    {"HeaviestSuitNeedNotBeSpades", {C(S, 3), C(H, 4), C(H, 6), C(D, 2)}, kBelievesAll, {C(H, 4), C(H, 6)}},
    {"SharedHighestWeightGivesTheFirstSpade", {C(S, 3), C(S, 9), C(CL, 4), C(CL, 5), C(D, 2)}, kBelievesAll,
     {C(S, 9)}},
    {"SharedHighestWeightSearchesClubsBeforeDiamondsAndHearts",
     {C(H, 7), C(H, 8), C(CL, 4), C(CL, 11), C(D, 2), C(D, 3)}, kBelievesAll, {C(CL, 11)}},
    {"SharedHighestWeightSearchesDiamondsBeforeHearts", {C(H, 7), C(D, 2), C(S, 5)}, {false, true, true, true},
     {C(D, 2)}},
    {"FourEqualWeightsGiveARandomSpade", {C(S, 3), C(S, 9), C(H, 4), C(H, 5), C(CL, 4), C(CL, 5), C(D, 2), C(D, 3)},
     kBelievesAll, {C(S, 3), C(S, 9)}},
    {"SuitThePlayerLacksWeighsNothing", {C(S, 3), C(S, 9), C(S, 12), C(H, 4)}, {false, true, true, true},
     {C(H, 4)}},
    {"AllWeightsZeroGiveARandomSpadeFirst", {C(S, 3), C(S, 9), C(CL, 4)}, {false, false, false, false},
     {C(S, 3), C(S, 9)}},
    {"AllWeightsZeroWithoutSpadesGiveARandomClub", {C(H, 4), C(CL, 4), C(CL, 8), C(D, 6)},
     {false, false, false, false}, {C(CL, 4), C(CL, 8)}},
    {"AllWeightsZeroWithOnlyHearts", {C(H, 4), C(H, 9)}, {true, false, true, true}, {C(H, 4), C(H, 9)}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }

class LeadTable : public ::testing::TestWithParam<LeadCase> {};

TEST_P(LeadTable, LeadsOnlyTheAllowedCardsAndEachOfThem) {
  const LeadCase& c = GetParam();
  const Hand hand = Sorted(c.hand);
  EXPECT_EQ(Choices([&](const Pick& pick) { return ComputerLead(hand, c.belief, pick); }), c.allowed);
}

// The case name becomes part of the test name, so it must be unique in its table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Positions, LeadTable, ::testing::ValuesIn(kLeadCases),
                         [](const auto& info) { return info.param.name; });

struct HitCase {
  std::string name;
  Hand hand;
  SuitBelief belief;
  int card;
  SuitBelief beliefAfter;
};

// In the first case clubs and diamonds are both believed lacking. The club queen goes out, and
// only the clubs entry turns true, because the player now holds that card.
const HitCase kHitCases[] = {
    {"GivesTheFirstClubBeforeADiamondThePlayerLacks", {C(CL, 3), C(CL, 12), C(D, 14), C(S, 2)},
     {true, true, false, false}, C(CL, 12), {true, true, true, false}},
    {"SkipsALackedSuitItDoesNotHold", {C(D, 5), C(D, 9), C(H, 2)}, {true, false, false, false}, C(D, 9),
     {true, false, false, true}},
    {"SpadesComeFirst", {C(S, 4), C(H, 2)}, {false, false, true, true}, C(S, 4), {true, false, true, true}},
    {"WithoutALackedSuitGivesTheHighestCardFirstInHandOrder", {C(S, 3), C(CL, 13), C(H, 13), C(D, 9)},
     kBelievesAll, C(H, 13), kBelievesAll},
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTable, GivesItsCardAndLearns) {
  const HitCase& c = GetParam();
  SuitBelief belief = c.belief;
  // ComputerHit updates the belief it is given, which is why the test passes a copy of the
  // constant case and compares it afterwards.
  EXPECT_EQ(ComputerHit(Sorted(c.hand), belief), c.card);
  EXPECT_EQ(belief, c.beliefAfter);
}

INSTANTIATE_TEST_SUITE_P(Positions, HitTable, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return info.param.name; });

TEST(ComputerAnswer, FollowsWithAnyCardOfTheLedSuitWhateverItsValue) {
  const Hand hand = Sorted({C(H, 2), C(H, 14), C(H, 8), C(S, 5)});
  SuitBelief belief = kBelievesAll;
  // The heart 2 would lose to the led 10 and the 14 would beat it, yet both are possible; only the
  // spade is excluded.
  EXPECT_EQ(Choices([&](const Pick& pick) { return ComputerAnswer(hand, C(H, 10), belief, pick); }),
            (std::set<int>{C(H, 2), C(H, 8), C(H, 14)}));
  EXPECT_EQ(belief, kBelievesAll);
}

// The spade comes earlier in hand order, but clubs are the suit believed lacking, so the club is
// sent. No draw is made, so the decision runs once and changes the belief once.
TEST(ComputerAnswer, WithoutTheLedSuitItHitsThePlayer) {
  const Hand hand = Sorted({C(CL, 6), C(S, 5)});
  SuitBelief belief = {true, true, false, true};
  EXPECT_EQ(Choices([&](const Pick& pick) { return ComputerAnswer(hand, C(H, 10), belief, pick); }),
            (std::set<int>{C(CL, 6)}));
  EXPECT_TRUE(belief[static_cast<size_t>(CL)]);
}

TEST(ComputerMemory, AFailedFollowZeroesTheSuitUntilTheComputerSendsIt) {
  SuitBelief belief = kBelievesAll;
  CardGame game;
  // The first hand is the player's and the second the computer's. The led ace is already on the
  // table, so it is in neither.
  game.hands = {Sorted({C(H, 9), C(CL, 5)}), Sorted({C(S, 3), C(S, 9), C(S, 12), C(H, 4)})};
  game.firstPlay = false;
  game.leader = Seat::Computer;
  game.ledCard = C(S, 14);
  // The player holds no spade, so the heart 9 cannot follow the led ace. The take-back moves it to
  // the computer, which is why it appears among the possible leads below.
  PlayOutcome failed = Play(game, Seat::User, C(H, 9));
  ASSERT_EQ(failed.kind, PlayOutcome::Kind::TakeBack);
  ObserveTrick(failed, belief);
  EXPECT_EQ(belief, (SuitBelief{false, true, true, true}));
  // Spades now weigh nothing, though the computer holds five: its two hearts are the heaviest suit.
  EXPECT_EQ(Choices([&](const Pick& pick) { return ComputerMove(game, belief, pick); }),
            (std::set<int>{C(H, 9), C(H, 4)}));
  // A player who led hearts into a computer without hearts is sent a spade, and is believed to hold spades again.
  Hand noHearts = Sorted({C(S, 3), C(CL, 2)});
  // Spades are still marked as lacking from the failed follow, so the hit picks the spade 3 and
  // sets that entry back to true.
  EXPECT_EQ(ComputerHit(noHearts, belief), C(S, 3));
  EXPECT_EQ(belief, kBelievesAll);
}

TEST(ComputerMemory, TricksItLedAndThePlayerFollowedTeachNothing) {
  SuitBelief belief = kBelievesAll;
  ObserveTrick({PlayOutcome::Kind::TrickWon, Refusal::None, Seat::User, Seat::Computer, C(S, 9), C(S, 2)}, belief);
  // This is a take-back like the one in the test above, yet it must clear nothing, so the kind of
  // outcome alone does not decide what is learned.
  ObserveTrick({PlayOutcome::Kind::TakeBack, Refusal::None, Seat::Computer, Seat::User, C(H, 9), C(S, 2)}, belief);
  EXPECT_EQ(belief, kBelievesAll);
}

TEST(ComputerMove, OpensWithTheAceOfSpades) {
  CardGame game;
  // By weight the two hearts would beat the single spade, so getting the ace shows that the
  // opening rule comes before the weighing.
  game.hands = {Sorted({C(H, 9)}), Sorted({C(S, 14), C(H, 4), C(H, 5)})};
  game.leader = Seat::Computer;
  SuitBelief belief = kBelievesAll;
  EXPECT_EQ(Choices([&](const Pick& pick) { return ComputerMove(game, belief, pick); }),
            (std::set<int>{kAceOfSpades}));
}

}  // namespace
}  // namespace game::cards
