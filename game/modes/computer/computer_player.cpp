#include "game/modes/computer/computer_player.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "game/board/striker_aim.h"
#include "game/board/striker_mover.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/modes/computer/shot_chooser.h"

namespace game {

namespace {
// How much longer than a plain shot a kind of shot is studied.
float StudySeconds(ShotKind kind) {
  switch (kind) {
    case ShotKind::Bank:
    case ShotKind::Kick: return 0.5f;
    case ShotKind::Combination: return 0.8f;
    default: return 0;
  }
}

const char* PhaseName(int phase) {
  static const char* kNames[] = {"waiting", "thinking", "sliding", "pulling", "holding"};
  return kNames[phase];
}
}  // namespace

ComputerPlayer::ComputerPlayer() = default;
ComputerPlayer::~ComputerPlayer() = default;

void ComputerPlayer::Start() {
  random_.seed(seed);
  manager_ = runtime().FindObjectOfType<OfflineGameManager>();
  if (!manager_) engine::Log::Error("ComputerPlayer: no OfflineGameManager in the scene");
}

void ComputerPlayer::OnDestroy() { chooser_.reset(); }

engine::Object* ComputerPlayer::Striker() const {
  return side == MatchController::Side::Bottom ? manager_->playerStriker : manager_->opponentStriker;
}

StrikerMover* ComputerPlayer::Slider() const {
  return side == MatchController::Side::Bottom ? manager_->downStrikerMover : manager_->upStrikerMover;
}

StrikerAim* ComputerPlayer::Aim() const {
  engine::Object* striker = Striker();
  return striker ? striker->GetComponent<StrikerAim>() : nullptr;
}

bool ComputerPlayer::Ready() const {
  engine::Object* striker = Striker();
  return manager_->started() && !manager_->isGameOver && manager_->playingSide == side && striker &&
         manager_->MayPull(*striker) && Slider() && Aim();
}

// The board as the screen shows it, and the turn's rule state as the HUD does.
void ComputerPlayer::Look() {
  StrikerMover* slider = Slider();
  ComputerTurn turn;
  turn.board.pieces = BoardSnapshot::InPlay(manager_->pucks);
  turn.board.baseLineY = slider->strikerPosition->Position().y;
  turn.board.leftX = slider->leftEnd->Position().x;
  turn.board.rightX = slider->rightEnd->Position().x;
  const OfflinePlayer& shooter = *manager_->playingPlayer;
  const OfflinePlayer& other = manager_->IsPlayer1Turn() ? manager_->opponentPlayer : manager_->player;
  turn.rules.shooterColor = shooter.color;
  turn.rules.shooterScore = shooter.score;
  turn.rules.otherScore = other.score;
  turn.rules.shooterPutQueen = shooter.playerPutQueen;
  turn.rules.queenAcquired = manager_->queenAcquired;
  turn.rules.winscore = manager_->winscore;
  turn.rules.testedFirst = manager_->IsPlayer1Turn() ? Player::Shooter : Player::Other;
  board_ = turn.board;
  chooser_ = std::make_unique<ShotChooser>(std::move(turn), ComputerLevel::Of(level), random_());
}

void ComputerPlayer::Update() {
  if (!manager_) return;
  if (!Ready()) {
    // The turn ended under it (the clock, the end of the match): it starts over at its next turn. The quit
    // dialog only holds it.
    if (!manager_->isPlayerTurn || manager_->isGameOver || manager_->playingSide != side) {
      if (phase_ == Phase::Pulling || phase_ == Phase::Holding) Move(HandMove::Kind::EndPull);
      phase_ = Phase::Waiting;
      chooser_.reset();
    }
    return;
  }
  phaseTime_ += runtime().DeltaTime();
  switch (phase_) {
    case Phase::Waiting:
      Look();
      phase_ = Phase::Thinking;
      phaseTime_ = 0;
      // A look over the board before the hand moves: about the level's time, now and then much longer.
      phaseLength_ = ComputerLevel::Of(level).thinkSeconds * LogNormal(0.3f);
      break;
    case Phase::Thinking:
      if (!chooser_->Think(kTriesPerFrame)) break;
      if (!chooser_->Choice().found) {
        // No free place on the line: the turn clock ends the turn, as for a person.
        engine::Log::Info("ComputerPlayer: no free place for the striker");
        chooser_.reset();
        phase_ = Phase::Holding;
        phaseLength_ = 1e9f;
        break;
      }
      if (!studied_) {
        // A shot off a rim or through another piece is studied a while longer.
        studied_ = true;
        phaseLength_ += StudySeconds(chooser_->Choice().kind);
      }
      if (phaseTime_ < phaseLength_) break;
      studied_ = false;
      meant_ = chooser_->Choice().shot;
      meantFoul_ = chooser_->Choice().foul;
      meantKind_ = chooser_->Choice().kind;
      shot_ = chooser_->Spread(meant_);
      StartSlide();
      break;
    case Phase::Sliding: Slide(); break;
    case Phase::Pulling:
    case Phase::Holding: Pull(); break;
  }
}

void ComputerPlayer::StartSlide() {
  phase_ = Phase::Sliding;
  phaseTime_ = 0;
  slideFrom_ = Slider()->object()->Position().x;
  // A reach along the slider takes longer the further it goes and the finer its end (Fitts' law).
  slideLength_ = 0.2f + 0.15f * std::log2(1 + std::fabs(shot_.x - slideFrom_) / 0.1f);
}

void ComputerPlayer::Slide() {
  // The finger speeds up and slows down smoothly (a minimum-jerk reach).
  const float t = std::min(phaseTime_ / slideLength_, 1.0f);
  const float x = t >= 1 ? shot_.x : slideFrom_ + (shot_.x - slideFrom_) * t * t * t * (10 - 15 * t + 6 * t * t);
  if (x != Slider()->object()->Position().x) Move(HandMove::Kind::Slide, x);
  if (phaseTime_ < slideLength_ + 0.15f) return;  // the blocking rule hears the last place a frame later
  // The blocking rule is the striker's own: where it finds a piece under the striker, the hand goes to the
  // place it meant, which it saw free.
  if (!Aim()->canStrike && shot_.x != meant_.x) {
    const engine::Vec2 pull = shot_.Pull(board_.baseLineY);
    shot_ = {meant_.x, engine::Vec2{meant_.x, board_.baseLineY} - pull};
    StartSlide();
    return;
  }
  if (!Aim()->canStrike) return;  // blocked where it meant: it waits for the clock
  phase_ = Phase::Pulling;
  phaseTime_ = 0;
  // A longer pull takes longer to draw.
  phaseLength_ = (0.3f + 0.4f * shot_.Pull(board_.baseLineY).Magnitude() / StrikerAim::kMaxPull) * Uniform(0.85f, 1.15f);
}

void ComputerPlayer::Move(HandMove::Kind kind, float x, engine::Vec2 finger) {
  hand_.push_back({runtime().Frame(), side, kind, x, finger});
  MakeHandMove(hand_.back(), *Slider(), *Aim());
}

bool MakeHandMove(const ComputerPlayer::HandMove& move, StrikerMover& slider, StrikerAim& aim) {
  using Kind = ComputerPlayer::HandMove::Kind;
  switch (move.kind) {
    case Kind::Slide: return slider.SlideTo(move.x);
    case Kind::Hold: return aim.HoldAt({move.finger.x, move.finger.y, 0});
    case Kind::LetGo: aim.LetGo(); return true;
    case Kind::EndPull: aim.EndPull(); return true;
  }
  return false;
}

void ComputerPlayer::Pull() {
  const engine::Vec2 from = Striker()->Position().xy();
  if (phase_ == Phase::Pulling) {
    // The finger draws back from the striker to where it lets go, easing in as a hand does.
    const float t = std::min(phaseTime_ / phaseLength_, 1.0f);
    const float eased = t * t * (3 - 2 * t);
    finger_ = from + (shot_.finger - from) * eased;
    Move(HandMove::Kind::Hold, 0, finger_);
    if (t >= 1) {
      phase_ = Phase::Holding;
      phaseTime_ = 0;
      phaseLength_ = ComputerLevel::Of(level).holdSeconds * LogNormal(0.3f);
    }
    return;
  }
  if (!chooser_) return;  // no free place: waiting for the clock
  finger_ = shot_.finger;
  Move(HandMove::Kind::Hold, 0, finger_);
  if (phaseTime_ < phaseLength_) return;
  played_.push_back({board_, side, {from.x, finger_}, meantFoul_, chooser_->tried(), meantKind_});
  Move(HandMove::Kind::LetGo);
  chooser_.reset();
  phase_ = Phase::Waiting;
}

CARROM_PUBLISH(ComputerPlayer,
               engine::Field("level", [](const Self& p) { return std::string(ComputerLevel::Of(p.level).name); }),
               engine::Field("side", [](const Self& p) { return p.side == MatchController::Side::Bottom ? "bottom" : "top"; }),
               engine::Field("phase", [](const Self& p) { return PhaseName(static_cast<int>(p.phase_)); }),
               engine::Field("shotsPlayed", [](const Self& p) { return p.played_.size(); }))

}  // namespace game
