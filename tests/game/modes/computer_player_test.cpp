// The computer player: whole matches end under the rules with every shot made within the striker's own limits,
// its hand's moves alone, made again by the striker's own controls, replay every shot it played, a person's
// pointer steers nothing of its turn, and its judgement and choice follow the rules.
//
// Sizing: a match between computer levels is about 30 judged shots, about a second in a release build (the hard
// level's choices are most of it); the replay plays one such match again without the thinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "computer_match.h"
#include "engine/store/preference_store.h"
#include "game/board/board_physics.h"
#include "game/board/striker_aim.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/striker_mover.h"
#include "engine/harness/scripted_input.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/modes/computer/shot_chooser.h"

namespace game {
namespace {

namespace bp = board_physics;
using Id = ComputerLevel::Id;
constexpr double kMatchLimitSeconds = 3600;

class ComputerPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::PreferenceStore::Install(engine::PreferenceStore::InMemory()); }
  void TearDown() override { engine::PreferenceStore::Install(std::nullopt); }
};

// A turn from the top line with `score` of the 9 that win; the board is the case's.
ComputerTurn TopTurn(PuckColor::Color shooter, int score) {
  ComputerTurn turn;
  turn.board.baseLineY = OfflineStrikerAnimator::kBaseLineY;
  turn.board.leftX = -1.556f;
  turn.board.rightX = 1.556f;
  turn.rules.shooterColor = shooter;
  turn.rules.winscore = 9;
  turn.rules.shooterScore = score;
  return turn;
}

struct Pairing {
  Id top, bottom;
  uint32_t seed;
};

TEST_F(ComputerPlayerTest, WholeMatchesEndAndEveryShotKeepsToTheStrikersLimits) {
  const Pairing pairings[] = {{Id::Hard, Id::Random, 3}, {Id::Easy, Id::Medium, 4}};
  for (const Pairing& p : pairings) {
    ComputerMatchRun run(p.top, p.bottom, p.seed);
    ASSERT_TRUE(run.PlayToGameOver(kMatchLimitSeconds)) << "seed " << p.seed;
    const OfflineGameManager& m = *run.manager;
    EXPECT_TRUE(m.player.score == m.winscore || m.opponentPlayer.score == m.winscore);
    for (const ComputerPlayer* player : run.players) {
      ASSERT_FALSE(player->played().empty());
      for (const ComputerPlayer::PlayedShot& s : player->played()) {
        const BoardSnapshot& b = s.board;
        EXPECT_GE(s.shot.x, b.leftX);
        EXPECT_LE(s.shot.x, b.rightX);
        const float pull = s.shot.Pull(b.baseLineY).Magnitude();
        EXPECT_GT(pull, StrikerAim::kMinPull);
        EXPECT_LE(pull, StrikerAim::kMaxPull + 1e-4f);
        // It shot from a place where the striker lay on no piece.
        for (const auto& piece : b.pieces)
          EXPECT_GE(engine::Vec2::Distance(piece.at, {s.shot.x, b.baseLineY}),
                    bp::kStrikerNativeRadius * bp::kStrikerScale + bp::kPieceNativeRadius * bp::kPieceScale);
      }
    }
  }
}

// Makes the moves of a hand in the frames they were made, through the striker's own controls.
struct ReplayHand : engine::Component {
  CARROM_COMPONENT("ReplayHand")
  std::vector<ComputerPlayer::HandMove> moves;
  size_t next = 0;
  bool refused = false;
  void Update() override {
    auto* m = runtime().FindObjectOfType<OfflineGameManager>();
    for (; next < moves.size() && moves[next].frame == runtime().Frame(); ++next) {
      const bool top = moves[next].side == MatchController::Side::Top;
      StrikerMover* slider = top ? m->upStrikerMover : m->downStrikerMover;
      auto* aim = (top ? m->opponentStriker : m->playerStriker)->GetComponent<StrikerAim>();
      refused = !MakeHandMove(moves[next], *slider, *aim) || refused;
    }
  }
};

// The computer's own thinking, its table and its random source stay out of the match: the same match played
// again from the same start, with the computers switched off and only their hands' moves made by the striker's
// own controls in the same frames, gives every shot the same result, to the bit.
TEST_F(ComputerPlayerTest, ItsHandsMovesAloneReplayEveryShotOnAFreshBoard) {
  ComputerMatchRun run(Id::Hard, Id::Medium, 7);
  ASSERT_TRUE(run.PlayToGameOver(kMatchLimitSeconds));
  std::vector<ComputerPlayer::HandMove> moves = run.Top().hand();
  moves.insert(moves.end(), run.Bottom().hand().begin(), run.Bottom().hand().end());
  std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });

  ComputerMatchRun replay(Id::Hard, Id::Medium, 7);
  for (ComputerPlayer* p : replay.players) p->SetEnabled(false);
  auto* hand = replay.rt.CreateObject("ReplayHand")->AddComponent<ReplayHand>();
  hand->moves = moves;
  replay.rt.Flush();
  ASSERT_TRUE(replay.PlayToGameOver(kMatchLimitSeconds));
  EXPECT_TRUE(replay.Top().played().empty() && replay.Bottom().played().empty());
  EXPECT_FALSE(hand->refused);
  EXPECT_EQ(hand->next, moves.size());
  ASSERT_EQ(replay.results.size(), run.results.size());
  for (size_t i = 0; i < run.results.size(); ++i) {
    EXPECT_EQ(replay.results[i].pocketed, run.results[i].pocketed) << "shot " << i;
    ASSERT_EQ(replay.results[i].rest.size(), run.results[i].rest.size()) << "shot " << i;
    for (size_t k = 0; k < run.results[i].rest.size(); ++k) {
      EXPECT_EQ(replay.results[i].rest[k].color, run.results[i].rest[k].color);
      EXPECT_EQ(replay.results[i].rest[k].at, run.results[i].rest[k].at) << "shot " << i << " piece " << k;
    }
  }
  EXPECT_EQ(replay.manager->player.score, run.manager->player.score);
  EXPECT_EQ(replay.manager->opponentPlayer.score, run.manager->opponentPlayer.score);
}

// On the computer's turn a person's pointer steers nothing: dragging at its slider's knob and pulling at its
// striker all through its turn, the knob and the striker end where its hand put them and its shot is its own.
TEST_F(ComputerPlayerTest, APersonsPointerSteersNeitherItsSliderNorItsStriker) {
  engine::Log::SetEcho(false);
  engine::Runtime rt;
  engine::Runtime::Scope current{rt};
  auto source = std::make_unique<engine::ScriptedInput>();
  engine::ScriptedInput* pointer = source.get();
  rt.Service<engine::Input>().SetSource(std::move(source));
  rt.RegisterScene("ComputerMatch", BuildComputerMatch);
  rt.SetBootstrap(CreatePersistentManagers);
  rt.RunBootstrap();
  rt.LoadSceneNow("ComputerMatch");
  auto* manager = rt.FindObjectOfType<OfflineGameManager>();
  auto* computer = rt.FindObjectOfType<ComputerPlayer>();
  rt.Tick(ComputerMatchRun::kFrame);
  manager->NextPlayerTurn();  // the person lets the turn go
  engine::Object* knob = manager->upStrikerMover->object();
  auto* aim = manager->opponentStriker->GetComponent<StrikerAim>();
  const engine::Vec2 grabs[] = {knob->Position().xy(), manager->opponentStriker->Position().xy()};
  for (int frame = 0; computer->played().empty() && frame < 2000; ++frame) {
    // Press on the knob or the striker, then drag far to the left and down, again and again.
    const engine::Vec2 at = grabs[(frame / 20) % 2];
    const int step = frame % 20;
    if (step == 0) pointer->Queue(engine::PointerEvent::Press, {at});
    else if (step < 19) pointer->Queue(engine::PointerEvent::Move, {at + engine::Vec2{-0.08f, -0.05f} * float(step)});
    else pointer->QueueRelease();
    rt.Tick(ComputerMatchRun::kFrame);
  }
  ASSERT_EQ(computer->played().size(), 1u);
  const HandShot& shot = computer->played().back().shot;
  EXPECT_EQ(knob->Position().x, shot.x);
  EXPECT_EQ(aim->fingerPos.xy(), shot.finger);
  // The launch is the pull times the power, to a rounding of the striker's place.
  const engine::Vec2 launch = shot.Pull(OfflineStrikerAnimator::kBaseLineY) * aim->shootingPowerX;
  const engine::Vec2 velocity = manager->opponentStriker->GetComponent<engine::RigidBody2D>()->velocity();
  EXPECT_NEAR(velocity.x, launch.x, 1e-4f);
  EXPECT_NEAR(velocity.y, launch.y, 1e-4f);
}

// At 8-1 with its last piece and the queen on the board, pocketing that piece alone is a foul: the hard level
// once did just that here, from a shot its table had called clean. Its rechecks with its own hand's spread find
// such shots out: it plays a clean shot, whatever its seed.
TEST_F(ComputerPlayerTest, HardAtEightToOneWithItsLastPieceAndTheQueenLeftDoesNotFoul) {
  using C = PuckColor::Color;
  const std::vector<BoardSnapshot::Piece> position = {
      {C::WHITE, {0.1529f, -1.7726f}}, {C::WHITE, {-2.1566f, -1.0967f}}, {C::WHITE, {-0.6633f, -2.0120f}},
      {C::WHITE, {-1.1035f, -2.1915f}}, {C::BLACK, {0.6463f, 0.7757f}}, {C::WHITE, {-2.0946f, 2.1920f}},
      {C::WHITE, {-1.4908f, 0.1747f}}, {C::RED, {0, 0}}, {C::WHITE, {1.2f, -0.9f}}, {C::WHITE, {-0.4f, 1.0f}}};
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    ComputerMatchRun run(Id::Hard, Id::Medium, seed);
    run.SetPosition(position, 1, 8);
    run.manager->NextPlayerTurn();  // the hard level, on top, plays Black
    const int judged = run.manager->roundsCompleted();
    for (int frame = 0; run.manager->roundsCompleted() == judged && frame < 3000; ++frame) run.rt.Tick(ComputerMatchRun::kFrame);
    ASSERT_EQ(run.Top().played().size(), 1u) << "seed " << seed;
    EXPECT_FALSE(run.Top().played().back().meantFoul) << "seed " << seed;
    EXPECT_EQ(run.manager->opponentPlayer.fouls, 0) << "seed " << seed;
  }
}

// What the computer makes of an outcome follows the match's judgement: against a shot that pocketed nothing, its
// own piece is worth more, the opponent's or the striker less, a foul is seen as one, and the winning piece
// outweighs everything.
TEST(ComputerJudgement, ScoresOutcomesByTheRules) {
  using C = PuckColor::Color;
  ComputerTurn turn = TopTurn(C::WHITE, 3);
  turn.board.pieces = {{C::WHITE, {0, 0}}, {C::WHITE, {1, 0}}, {C::BLACK, {0, 1}}, {C::BLACK, {1, 1}}, {C::RED, {-1, 0}}};
  auto score = [&](std::vector<C> pocketed, int shooterScore, bool* foul) {
    ComputerTurn t = turn;
    t.rules.shooterScore = shooterScore;
    ShotChooser chooser(t, ComputerLevel::Of(Id::Medium), 1);
    ShotTable::Outcome outcome;
    outcome.shot = true;
    outcome.pocketed = pocketed;
    const JudgedOutcome judged = chooser.Judge(outcome);
    *foul = judged.foul;
    return judged.score;
  };
  bool foul = true;
  const float nothing = score({}, 3, &foul);
  EXPECT_FALSE(foul);
  struct Case {
    std::vector<C> pocketed;
    int shooterScore;
    bool better, fouls;
  };
  const Case cases[] = {
      {{C::WHITE}, 3, true, false},
      {{C::RED, C::WHITE}, 3, true, false},
      {{C::BLACK}, 3, false, false},
      {{C::STRIKER_COLOR}, 3, false, true},
      {{C::WHITE, C::STRIKER_COLOR}, 3, false, true},
  };
  for (const Case& c : cases) {
    const float s = score(c.pocketed, c.shooterScore, &foul);
    EXPECT_EQ(s > nothing, c.better) << c.pocketed.size() << " pocketed, first " << c.pocketed[0];
    EXPECT_EQ(foul, c.fouls) << c.pocketed.size() << " pocketed, first " << c.pocketed[0];
  }
  EXPECT_GT(score({C::WHITE}, 8, &foul), score({C::RED, C::WHITE}, 3, &foul) + 500);
}

// A level that plans the queen weighs a queen pocketed alone by the board she leaves: worth more than pocketing
// nothing when an own piece waits at a pocket's lip for the cover, less when its last pieces sit where no shot of
// its own reaches a pocket; a level that does not plan takes her either way.
TEST_F(ComputerPlayerTest, TheQueenIsWorthPocketingAloneOnlyWithACoverShotReady) {
  using C = PuckColor::Color;
  const ComputerTurn turn = TopTurn(C::BLACK, 6);
  const std::vector<BoardSnapshot::Piece> opponents = {{C::WHITE, {0.5f, -0.5f}}, {C::WHITE, {-0.8f, 0.3f}}};
  auto weigh = [&](Id level, std::vector<C> pocketed, std::vector<BoardSnapshot::Piece> own) {
    ComputerTurn t = turn;
    t.board.pieces = opponents;
    t.board.pieces.insert(t.board.pieces.end(), own.begin(), own.end());
    t.board.pieces.push_back({C::RED, {0, 0}});
    ShotChooser chooser(t, ComputerLevel::Of(level), 1);
    ShotTable::Outcome outcome;
    outcome.shot = true;
    outcome.pocketed = pocketed;
    outcome.rest = opponents;
    outcome.rest.insert(outcome.rest.end(), own.begin(), own.end());
    outcome.strikerAt = {0, 0.5f};
    return chooser.Weigh(outcome).score;
  };
  // An own piece a nudge from the top right pocket, on a straight line from the striker's.
  const std::vector<BoardSnapshot::Piece> atTheLip = {{C::BLACK, {1.9f, 2.1f}}};
  // Own pieces at the middle of the far rim, beyond the opponent's: a long way from the striker and any pocket.
  const std::vector<BoardSnapshot::Piece> outOfReach = {{C::BLACK, {-0.02f, -2.33f}}, {C::BLACK, {0.02f, -2.1f}}};
  EXPECT_GT(weigh(Id::Hard, {C::RED}, atTheLip), weigh(Id::Hard, {}, atTheLip));
  EXPECT_LT(weigh(Id::Hard, {C::RED}, outOfReach), weigh(Id::Hard, {}, outOfReach));
  EXPECT_GT(weigh(Id::Easy, {C::RED}, outOfReach), weigh(Id::Easy, {}, outOfReach));
}

// The choice among tried shots never takes one that fouled on the table while a clean one was tried, and trusts
// a rechecked shot's mean over a single try.
TEST(ComputerChoice, TakesNoFoulWhileACleanShotWasTriedAndTrustsTheRechecked) {
  // A tried shot marked by its mean in its place x.
  auto tried = [](float mean, int tries, bool foul) {
    TriedShot t;
    t.shot.x = mean;
    t.total = mean * static_cast<float>(tries);
    t.tries = tries;
    t.foul = foul;
    return t;
  };
  struct Case {
    const char* label;
    std::vector<TriedShot> shots;
    float picked;
  };
  const Case cases[] = {
      {"a clean shot over a better one that fouls", {tried(30, 1, true), tried(2, 1, false)}, 2},
      {"a rechecked clean shot over a better single try", {tried(12, 1, false), tried(5, 5, false)}, 5},
      {"a rechecked shot that fouled once is dropped", {tried(20, 5, true), tried(3, 1, false)}, 3},
      {"only fouls: the least bad", {tried(-30, 1, true), tried(-10, 1, true)}, -10},
      {"a shot never tried is never taken", {TriedShot{}, tried(-5, 1, false)}, -5},
  };
  for (const Case& c : cases) {
    const TriedShot* picked = PickShot(c.shots);
    ASSERT_NE(picked, nullptr) << c.label;
    EXPECT_EQ(picked->shot.x, c.picked) << c.label;
  }
  EXPECT_EQ(PickShot({}), nullptr);
}

}  // namespace
}  // namespace game
