#include "game/modes/online/verdict_check.h"

#include <algorithm>

#include "game/match/judge.h"

namespace game {

namespace {
using Kind = Effect::Kind;
}  // namespace

void VerdictCheck::Begin(const ShotRecord& before, int32_t shooter, int32_t other) {
  before_ = before;
  before_.pocketed.clear();
  shooter_ = shooter;
  other_ = other;
  received_.clear();
  applied_ = 0;
  created_.clear();
  Rejudge();
}

void VerdictCheck::Created(int32_t view, PuckColor::Color colour) { created_.emplace_back(view, colour); }

bool VerdictCheck::Made(int32_t view) const {
  return std::any_of(created_.begin(), created_.end(), [view](const auto& m) { return m.first == view; });
}

// The record the calls describe: each named piece pocketed in the order named; a piece put on the board in this
// judgement is no pocketed piece.
void VerdictCheck::Rejudge() {
  ShotRecord shot = before_;
  std::vector<const Named*> pieces;
  for (const Named& n : received_) {
    const EffectCall& c = n.call;
    const bool made = Made(c.view);
    if (c.Is("ShowFoulMessage") && c.text == FoulTexts::kStrikerFoul) {
      shot.pocketed.push_back({PuckColor::STRIKER_COLOR});
      pieces.push_back(&n);
    } else if ((c.Is("AnimatePuck") && !made) || c.Is("PlayerScoredPoint") || c.Is("OpponentScoredPoint") ||
               c.Is("AnimateQueenPuck")) {
      const PuckColor::Color colour = c.Is("AnimatePuck")        ? n.colour
                                      : c.Is("AnimateQueenPuck") ? PuckColor::RED
                                                                 : static_cast<PuckColor::Color>(c.colour);
      shot.pocketed.push_back({colour});
      pieces.push_back(&n);
    }
  }
  verdict_ = Judge(shot);
  claimed_.clear();
  for (const ShotRecord::Pocketed& p : shot.pocketed) claimed_.push_back(p.color);
  expected_.clear();
  size_t nextMade = 0;
  for (const Effect& e : verdict_.effects) {
    CallContext context{.shooter = shooter_, .other = other_};
    if (e.pocketed >= 0) {
      const Named& n = *pieces[e.pocketed];
      context.pieceView = n.call.view;
      context.pieceColor = shot.pocketed[e.pocketed].color;
    } else if (e.kind == Kind::PenaltyPiece || e.kind == Kind::RespawnQueen) {
      // The pieces made in this judgement, in order: the shooter's colour for a penalty, the queen put back.
      const PuckColor::Color wanted = e.kind == Kind::PenaltyPiece ? shot.shooterColor : PuckColor::RED;
      while (nextMade < created_.size() && created_[nextMade].second != wanted) ++nextMade;
      if (nextMade < created_.size()) context.pieceView = created_[nextMade++].first;
    }
    for (EffectCall call : CallsOf(e, context)) expected_.push_back(std::move(call));
  }
}

std::vector<PuckColor::Color> VerdictCheck::Claimed() const { return claimed_; }

bool VerdictCheck::Fits(size_t count) const {
  if (count > expected_.size()) return false;
  for (size_t i = 0; i < count; ++i)
    if (!received_[i].call.Same(expected_[i])) return false;
  return true;
}

std::vector<EffectCall> VerdictCheck::Offer(const EffectCall& call, PuckColor::Color pieceColour) {
  received_.push_back({call, pieceColour});
  Rejudge();
  std::vector<EffectCall> out;
  if (!Fits(received_.size())) return out;
  for (; applied_ < received_.size(); ++applied_) out.push_back(received_[applied_].call);
  return out;
}

bool VerdictCheck::Complete(Kind ending) const {
  if (!verdict_.Has(ending) || !Fits(received_.size())) return false;
  const bool gameOverFollows =
      ending == Kind::ShootAgain && !expected_.empty() && expected_.back().Is("GameOver") &&
      received_.size() == expected_.size() - 1;
  return received_.size() == expected_.size() || gameOverFollows;
}

}  // namespace game

namespace game {

}  // namespace game

namespace game {

std::string VerdictCheck::Describe() const {
  std::string out = "received";
  for (const Named& n : received_) out += " " + n.call.Describe();
  out += "; the verdict of P " + std::to_string(before_.shooterOnBoard) + " O " + std::to_string(before_.otherOnBoard) +
         (before_.queenOnBoard ? " queen on board" : "") + (before_.shooterPutQueen ? " queen waiting" : "") + " makes";
  for (const EffectCall& c : expected_) out += " " + c.Describe();
  return out;
}

}  // namespace game
