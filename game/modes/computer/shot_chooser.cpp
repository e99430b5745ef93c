#include "game/modes/computer/shot_chooser.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/math.h"
#include "game/board/board_physics.h"
#include "game/board/striker_aim.h"
#include "game/match/judge.h"

namespace game {

namespace bp = board_physics;
using engine::Vec2;

namespace {
constexpr float kStrikerRadius = bp::kStrikerNativeRadius * bp::kStrikerScale;
constexpr float kPieceRadius = bp::kPieceNativeRadius * bp::kPieceScale;
constexpr float kContact = kStrikerRadius + kPieceRadius;  // centres of the striker and a piece touching
constexpr Vec2 kPockets[] = {{-bp::kPocketCorner, bp::kPocketCorner},
                             {bp::kPocketCorner, bp::kPocketCorner},
                             {-bp::kPocketCorner, -bp::kPocketCorner},
                             {bp::kPocketCorner, -bp::kPocketCorner}};
constexpr float kStrengths[] = {0.8f, 1.1f, 1.45f};  // pull lengths tried for each aim
constexpr int kCutPlaces = 4;                         // free places tried beside each straight one
// The rechecks of the best candidates spread the shot twice as wide as the hand does: the table does not foresee
// the board exactly (Box2D's contact order and memory differ on a board laid out afresh), so a margin beyond the
// hand keeps shots that nearly foul out of the choice.
constexpr float kRecheckWidening = 2;
// A piece this close to a pocket is an easy one for whoever shoots next.
constexpr float kOpenReach = 0.75f;
// A striker that stops this close to a pocket's centre nearly fell in: a hair's difference in the shot drops it.
constexpr float kNearMiss = 0.4f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// The distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = ab.SqrMagnitude() > 0 ? std::clamp(Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f) : 0;
  return Vec2::Distance(p, a + ab * t);
}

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
  ListCandidates();
  if (candidates_.empty()) PickRandomShot();
}

bool ShotChooser::FreePlace(float x) const {
  if (x < turn_.board.leftX || x > turn_.board.rightX) return false;
  Vec2 at{x, turn_.board.baseLineY};
  for (const auto& p : turn_.board.pieces)
    if (Vec2::Distance(at, p.at) < kContact + 0.005f) return false;
  return true;
}

void ShotChooser::AddAimed(float x, Vec2 target, Vec2 pocket, bool straight) {
  const Vec2 from{x, turn_.board.baseLineY};
  const Vec2 onward = (pocket - target).Normalized();
  const Vec2 ghost = target - onward * kContact;  // where the striker's centre meets the piece
  const Vec2 approach = ghost - from;
  if (approach.Magnitude() < 0.05f) return;
  const float alignment = Dot(approach.Normalized(), onward);
  if (alignment < 0.3f) return;  // a cut thinner than about 70 degrees sends the piece nowhere useful
  float prior = 2 * alignment - 0.25f * (approach.Magnitude() + Vec2::Distance(target, pocket));
  if (straight) prior += 0.2f;
  // Other pieces in the striker's way, or in the piece's.
  for (const auto& p : turn_.board.pieces) {
    if (p.at == target) continue;
    if (SegmentDistance(p.at, from, ghost) < kContact) prior -= 1;
    if (SegmentDistance(p.at, target, pocket) < 2 * kPieceRadius) prior -= 1;
  }
  const float ideal = std::clamp(0.6f + 0.25f * (approach.Magnitude() + Vec2::Distance(target, pocket)), 0.6f,
                                 StrikerAim::kMaxPull);
  for (float strength : kStrengths) {
    TriedShot c;
    c.shot.x = x;
    c.shot.finger = from - approach.Normalized() * strength;
    c.prior = prior - std::fabs(strength - ideal) + Uniform(0, 0.3f);
    candidates_.push_back(c);
  }
}

void ShotChooser::ListCandidates() {
  const PuckColor::Color own = turn_.rules.shooterColor;
  const float y = turn_.board.baseLineY;
  for (const auto& piece : turn_.board.pieces) {
    if (piece.color != own && piece.color != PuckColor::RED) continue;
    for (Vec2 pocket : kPockets) {
      // The straight shot: the striker on the line from the pocket through the piece.
      Vec2 back = piece.at - pocket;
      if (std::fabs(back.y) > 1e-3f && (y - piece.at.y) / back.y > 0) {
        float x = piece.at.x + back.x * (y - piece.at.y) / back.y;
        if (FreePlace(x)) AddAimed(x, piece.at, pocket, true);
      }
      for (int k = 0; k < kCutPlaces; ++k) {
        float x = Uniform(turn_.board.leftX, turn_.board.rightX);
        if (FreePlace(x)) AddAimed(x, piece.at, pocket, false);
      }
    }
  }
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const TriedShot& a, const TriedShot& b) { return a.prior > b.prior; });
  if (candidates_.size() > static_cast<size_t>(level_.candidates)) candidates_.resize(level_.candidates);
}

// A strong cut shot at a random piece, from a random free place: what a careless player does.
void ShotChooser::PickRandomShot() {
  done_ = true;
  std::vector<float> free;
  for (int k = 0; k < 24; ++k)
    if (float x = Uniform(turn_.board.leftX, turn_.board.rightX); FreePlace(x)) free.push_back(x);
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

float ShotChooser::Score(const ShotTable::Outcome& outcome, bool* foul) const {
  ShotRecord record = turn_.rules;
  record.pocketed.clear();
  for (PuckColor::Color c : outcome.pocketed) record.pocketed.push_back({c});
  record.shooterOnBoard = turn_.board.Count(record.shooterColor);
  record.otherOnBoard = turn_.board.Count(record.OtherColor());
  record.queenOnBoard = turn_.board.HasQueen();
  Verdict verdict = Judge(record);
  if (foul) *foul = verdict.foul.isFoul;
  if (!outcome.shot) return -1000;
  float score = 0;
  for (const Effect& e : verdict.effects) score += Worth(e);
  if (!verdict.foul.isFoul)
    for (Vec2 pocket : kPockets)
      if (Vec2::Distance(outcome.strikerAt, pocket) < kNearMiss) score -= 4;
  if (verdict.Has(Effect::Kind::GameOver)) return score;
  // What the board leaves: the opponent's easy pieces when the turn passes, one's own when it does not.
  if (verdict.PassDelay())
    score -= 1.0f * static_cast<float>(OpenPieces(outcome.rest, record.OtherColor()));
  else
    score += 0.5f * static_cast<float>(OpenPieces(outcome.rest, record.shooterColor));
  return score;
}

HandShot ShotChooser::Spread(const HandShot& meant, float widen) {
  const float y = turn_.board.baseLineY;
  Vec2 pull = meant.Pull(y);
  const float turn = Normal(widen * level_.aimSpreadDegrees) * engine::kDegToRad;
  const float c = std::cos(turn), s = std::sin(turn);
  const float length = std::clamp(pull.Magnitude() * (1 + Normal(widen * level_.pullSpread)), StrikerAim::kMinPull + 0.05f,
                                  StrikerAim::kMaxPull);
  pull = Vec2{c * pull.x - s * pull.y, s * pull.x + c * pull.y}.Normalized() * length;
  float x = std::clamp(meant.x + Normal(widen * level_.placeSpread), turn_.board.leftX, turn_.board.rightX);
  if (!FreePlace(x)) x = meant.x;
  return {x, Vec2{x, y} - pull};
}

bool ShotChooser::Think(int budget) {
  while (!done_ && budget-- > 0) {
    if (next_ < candidates_.size()) {
      TriedShot& c = candidates_[next_++];
      c.score = Score(table_.Play(turn_.board, c.shot), &c.foul);
      c.total = c.score;
      c.tries = 1;
    } else if (best_.empty() && level_.recheckBest > 0) {
      best_.resize(candidates_.size());
      std::iota(best_.begin(), best_.end(), 0);
      std::stable_sort(best_.begin(), best_.end(),
                       [this](size_t a, size_t b) { return candidates_[a].score > candidates_[b].score; });
      best_.resize(std::min<size_t>(best_.size(), level_.recheckBest));
      continue;  // listing the best costs no try
    } else if (rechecked_ < best_.size() * level_.rechecks) {
      TriedShot& c = candidates_[best_[rechecked_++ / level_.rechecks]];
      bool foul = false;
      c.total += Score(table_.Play(turn_.board, Spread(c.shot, kRecheckWidening)), &foul);
      c.foul = c.foul || foul;
      ++c.tries;
    } else {
      Decide();
      break;
    }
    ++tried_;
  }
  return done_;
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

void ShotChooser::Decide() {
  done_ = true;
  if (const TriedShot* best = PickShot(candidates_)) choice_ = {best->shot, best->Mean(), best->foul, true};
}

}  // namespace game
