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
  EXPECT_EQ(manager->opponentStriker->GetComponent<engine::RigidBody2D>()->velocity(),
            (shot.Pull(OfflineStrikerAnimator::kBaseLineY) * aim->shootingPowerX));
}

// What the computer makes of an outcome follows the match's judgement: against a shot that pocketed nothing, its
// own piece is worth more, the opponent's or the striker less, a foul is seen as one, and the winning piece
// outweighs everything.
TEST(ComputerJudgement, ScoresOutcomesByTheRules) {
  using C = PuckColor::Color;
  ComputerTurn turn;
  turn.board.pieces = {{C::WHITE, {0, 0}}, {C::WHITE, {1, 0}}, {C::BLACK, {0, 1}}, {C::BLACK, {1, 1}}, {C::RED, {-1, 0}}};
  turn.board.baseLineY = 1.741f;
  turn.board.leftX = -1.5f;
  turn.board.rightX = 1.5f;
  turn.rules.shooterColor = C::WHITE;
  turn.rules.winscore = 9;
  turn.rules.shooterScore = 3;
  auto score = [&](std::vector<C> pocketed, int shooterScore, bool* foul) {
    ComputerTurn t = turn;
    t.rules.shooterScore = shooterScore;
    ShotChooser chooser(t, ComputerLevel::Of(Id::Medium), 1);
    ShotTable::Outcome outcome;
    outcome.shot = true;
    outcome.pocketed = pocketed;
    return chooser.Score(outcome, foul);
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
