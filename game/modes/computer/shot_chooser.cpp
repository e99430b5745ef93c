#include "game/modes/computer/shot_chooser.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/math.h"
#include "game/board/striker_aim.h"
#include "game/match/judge.h"
#include "game/modes/computer/shot_geometry.h"

namespace game {

using engine::Vec2;
using namespace shot_geometry;

namespace {
// The rechecks spread the shot by the hand's own spread and by twice it, in turn: the table does not foresee the
// board exactly (Box2D's contact order and memory differ on a board laid out afresh), so a margin beyond the
// hand keeps shots that nearly foul out of the choice.
constexpr float kRecheckWidening[] = {1, 2, 3};
// When every rechecked shot fouled in some try, this many more of the list are rechecked before it gives up.
constexpr int kMoreRechecked = 12;
// A piece this close to a pocket is an easy one for whoever shoots next.
constexpr float kOpenReach = 0.75f;
// A striker that stops this close to a pocket's centre nearly fell in: a hair's difference in the shot drops it.
constexpr float kNearMiss = 0.4f;
// The look for a cover shot: a steady hand's straight and cut shots and one-rim banks, a few of the best tried.
constexpr ComputerLevel kCoverLook{ComputerLevel::Id::Hard, "Cover", 0.3f, 0.02f, 0, 0.003f, 0, 1, false, false, false,
                                   6, 0, 0, 0, 0};
// Cover looks at most per choice; a queen beyond them is taken as having no cover ready.
constexpr int kMaxCoverLooks = 12;
// What the planning adds: a covered queen is worth a piece more, and one that comes back costs that much; a queen
// pocketed with a cover ready is worth the cover to come, one without it less than leaving her.
constexpr float kCoverWorth = 10;
constexpr float kReadyWorth = 8;
constexpr float kNotReadyCost = 15;

int OpenPieces(const std::vector<BoardSnapshot::Piece>& pieces, PuckColor::Color color) {
  int open = 0;
  for (const auto& p : pieces) {
    if (p.color != color) continue;
    for (Vec2 pocket : kPockets)
      if (Vec2::Distance(p.at, pocket) < kOpenReach) {
        ++open;
        break;
      }
  }
  return open;
}

// What each effect of a verdict is worth to the shooter.
float Worth(const Effect& e) {
  switch (e.kind) {
    case Effect::Kind::CreditPiece: return e.to == Player::Shooter ? 10.0f : -8.0f;
    case Effect::Kind::TakeQueenForCover: return 5;
    case Effect::Kind::QueenCovered: return 10;
    case Effect::Kind::RespawnQueen: return -6;
    case Effect::Kind::PenaltyPiece: return -12;
    case Effect::Kind::ShowFoul: return -25;
    case Effect::Kind::ShootAgain: return 4;
    case Effect::Kind::GameOver: return e.to == Player::Shooter ? 1000.0f : -1000.0f;
    default: return 0;
  }
}
}  // namespace

ShotChooser::ShotChooser(ComputerTurn turn, const ComputerLevel& level, uint32_t seed)
    : turn_(std::move(turn)), level_(level), random_(seed) {
  if (level_.candidates == 0) {
    PickRandomShot();
    return;
  }
  candidates_ = ListCandidates(turn_, level_, random_);
  if (candidates_.empty()) {
    PickRandomShot();
  } else if (level_.scripted) {
    done_ = true;
    if (const TriedShot* c = ScriptShot(candidates_, turn_)) choice_ = {c->shot, c->kind, 0, false, false, true};
  }
}

// A strong cut shot at a random piece, from a random free place: what a careless player does.
void ShotChooser::PickRandomShot() {
  done_ = true;
  std::vector<float> free;
  for (int k = 0; k < 24; ++k)
    if (float x = Uniform(turn_.board.leftX, turn_.board.rightX); FreePlace(turn_.board, x)) free.push_back(x);
  if (free.empty() || turn_.board.pieces.empty()) return;
  const Vec2 from{free.front(), turn_.board.baseLineY};
  const auto& target =
      turn_.board.pieces[std::uniform_int_distribution<size_t>(0, turn_.board.pieces.size() - 1)(random_)];
  Vec2 ghost = target.at;
  float straightest = -2;
  for (Vec2 pocket : kPockets) {
    Vec2 onward = (pocket - target.at).Normalized();
    float alignment = Dot((target.at - from).Normalized(), onward);
    if (alignment > straightest) {
      straightest = alignment;
      ghost = target.at - onward * kContact;
    }
  }
  Vec2 toward = (ghost - from).Normalized();
  if (toward == Vec2{}) return;
  choice_.shot = {from.x, from - toward * Uniform(1.0f, StrikerAim::kMaxPull)};
  choice_.found = true;
}

JudgedOutcome ShotChooser::Judge(const ShotTable::Outcome& outcome) const {
  ShotRecord record = turn_.rules;
  record.pocketed.clear();
  for (PuckColor::Color c : outcome.pocketed) record.pocketed.push_back({c});
  record.shooterOnBoard = turn_.board.Count(record.shooterColor);
  record.otherOnBoard = turn_.board.Count(record.OtherColor());
  record.queenOnBoard = turn_.board.HasQueen();
  const Verdict verdict = game::Judge(record);
  JudgedOutcome judged;
  judged.foul = verdict.foul.isFoul;
  judged.covers = verdict.Has(Effect::Kind::QueenCovered);
  judged.queenWaits = verdict.shooterPutQueen && !verdict.Winner();
  if (!outcome.shot) {
    judged.score = -1000;
    return judged;
  }
  float score = 0;
  for (const Effect& e : verdict.effects) score += Worth(e);
  if (level_.plansQueen) {
    if (judged.covers) score += kCoverWorth;
    if (verdict.Has(Effect::Kind::RespawnQueen)) score -= kCoverWorth;
  }
  if (!judged.foul)
    for (Vec2 pocket : kPockets)
      if (Vec2::Distance(outcome.strikerAt, pocket) < kNearMiss) score -= 4;
  if (!verdict.Winner()) {
    // What the board leaves: the opponent's easy pieces when the turn passes, one's own when it does not.
    if (verdict.PassDelay())
      score -= 1.0f * static_cast<float>(OpenPieces(outcome.rest, record.OtherColor()));
    else
      score += 0.5f * static_cast<float>(OpenPieces(outcome.rest, record.shooterColor));
  }
  judged.score = score;
  return judged;
}

bool ShotChooser::CoverReady(const ShotTable::Outcome& outcome) {
  if (coverLooks_++ >= kMaxCoverLooks) return false;
  ComputerTurn next = turn_;
  next.board.pieces = outcome.rest;
  next.rules.shooterPutQueen = true;
  std::mt19937 look(random_());
  for (const TriedShot& c : ListCandidates(next, kCoverLook, look)) {
    if (c.pocketing != turn_.rules.shooterColor) continue;
    ++tried_;
    ShotTable::Outcome cover = table_.Play(next.board, c.shot);
    if (cover.shot && std::count(cover.pocketed.begin(), cover.pocketed.end(), turn_.rules.shooterColor) > 0 &&
        std::count(cover.pocketed.begin(), cover.pocketed.end(), PuckColor::STRIKER_COLOR) == 0)
      return true;
  }
  return false;
}

JudgedOutcome ShotChooser::Weigh(const ShotTable::Outcome& outcome) {
  JudgedOutcome judged = Judge(outcome);
  if (level_.plansQueen && judged.queenWaits) judged.score += CoverReady(outcome) ? kReadyWorth : -kNotReadyCost;
  return judged;
}

void ShotChooser::TryFirst(TriedShot& c) {
  const JudgedOutcome judged = Weigh(table_.Play(turn_.board, c.shot));
  c.score = judged.score;
  c.foul = judged.foul;
  c.covers = judged.covers;
  c.total = c.score;
  c.tries = 1;
}

// The next recheck try, if any is left; the list of the rechecked grows while none of them has stayed clean.
bool ShotChooser::NextRecheck() {
  if (level_.recheckBest == 0) return false;
  if (best_.empty()) {
    std::vector<size_t> order(candidates_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return candidates_[a].score > candidates_[b].score; });
    for (size_t i : order)
      if (candidates_[i].tries > 0 && !candidates_[i].foul && best_.size() < static_cast<size_t>(level_.recheckBest))
        best_.push_back(i);
    more_ = order;
  }
  const size_t tries = static_cast<size_t>(level_.rechecks);
  if (rechecked_ >= best_.size() * tries) {
    const bool oneClean = std::any_of(best_.begin(), best_.end(), [this](size_t i) { return !candidates_[i].foul; });
    if (oneClean || added_ >= kMoreRechecked) return false;
    // The next clean first try not yet rechecked.
    auto next = std::find_if(more_.begin(), more_.end(), [this](size_t i) {
      return candidates_[i].tries == 1 && !candidates_[i].foul;
    });
    if (next == more_.end()) return false;
    best_.push_back(*next);
    more_.erase(next);
    ++added_;
  }
  TriedShot& c = candidates_[best_[rechecked_ / tries]];
  const float widen = kRecheckWidening[rechecked_ % std::size(kRecheckWidening)];
  ++rechecked_;
  const JudgedOutcome judged = Weigh(table_.Play(turn_.board, Spread(c.shot, widen)));
  c.total += judged.score;
  c.foul = c.foul || judged.foul;
  ++c.tries;
  return true;
}

bool ShotChooser::Think(int budget) {
  while (!done_ && budget-- > 0) {
    if (next_ < candidates_.size()) {
      TryFirst(candidates_[next_++]);
    } else if (!NextRecheck()) {
      Decide();
      break;
    }
    ++tried_;
  }
  return done_;
}

HandShot ShotChooser::Spread(const HandShot& meant, float widen) {
  const float y = turn_.board.baseLineY;
  Vec2 pull = meant.Pull(y);
  const float slip = Uniform(0, 1) < level_.slip ? 3.0f : 1.0f;
  const float hard = 1 + pull.Magnitude() / StrikerAim::kMaxPull;  // a hard pull strays more
  const float turn = Normal(widen * slip * hard * level_.aimSpreadDegrees) * engine::kDegToRad;
  const float c = std::cos(turn), s = std::sin(turn);
  const float length = std::clamp(pull.Magnitude() * (1 + level_.pullBias + Normal(widen * slip * level_.pullSpread)),
                                  StrikerAim::kMinPull + 0.05f, StrikerAim::kMaxPull);
  pull = Vec2{c * pull.x - s * pull.y, s * pull.x + c * pull.y}.Normalized() * length;
  float x = std::clamp(meant.x + Normal(widen * level_.placeSpread), turn_.board.leftX, turn_.board.rightX);
  if (!FreePlace(turn_.board, x)) x = meant.x;
  return {x, Vec2{x, y} - pull};
}

const TriedShot* PickShot(const std::vector<TriedShot>& tried) {
  auto bestOf = [&](auto&& eligible) {
    const TriedShot* best = nullptr;
    for (const TriedShot& c : tried)
      if (c.tries > 0 && eligible(c) && (!best || c.Mean() > best->Mean())) best = &c;
    return best;
  };
  const TriedShot* best = bestOf([](const TriedShot& c) { return c.tries > 1 && !c.foul; });
  if (!best) best = bestOf([](const TriedShot& c) { return !c.foul; });
  if (!best) best = bestOf([](const TriedShot&) { return true; });
  return best;
}

const TriedShot* ScriptShot(const std::vector<TriedShot>& listed, const ComputerTurn& turn) {
  const ShotRecord& rules = turn.rules;
  const bool queenOpen = turn.board.HasQueen() && !rules.queenAcquired;
  const bool lastBeforeQueen = queenOpen && turn.board.Count(rules.shooterColor) == 1;
  // The queen only with a piece of its own left to cover her, and not while she waits.
  const bool queenWanted = queenOpen && !rules.shooterPutQueen && turn.board.Count(rules.shooterColor) >= 1;
  auto allowed = [&](const TriedShot& c) {
    if (c.pocketing == PuckColor::RED) return queenWanted;
    return c.pocketing == rules.shooterColor && !lastBeforeQueen;
  };
  auto bestOf = [&](auto&& eligible) -> const TriedShot* {
    for (const TriedShot& c : listed)  // best prior first
      if (eligible(c)) return &c;
    return nullptr;
  };
  const TriedShot* best =
      bestOf([&](const TriedShot& c) { return c.kind == ShotKind::Direct && c.clear && c.sure && allowed(c); });
  if (!best)
    best = bestOf([&](const TriedShot& c) {
      return (c.kind == ShotKind::Bank || c.kind == ShotKind::Kick) && c.clear && allowed(c);
    });
  if (!best) best = bestOf([&](const TriedShot& c) { return c.kind != ShotKind::Touch && allowed(c); });
  if (!best) best = bestOf([](const TriedShot& c) { return c.kind == ShotKind::Touch; });
  if (!best && !listed.empty()) best = &listed.front();
  return best;
}

void ShotChooser::Decide() {
  done_ = true;
  if (const TriedShot* best = PickShot(candidates_))
    choice_ = {best->shot, best->kind, best->Mean(), best->foul, best->covers, true};
}

}  // namespace game
