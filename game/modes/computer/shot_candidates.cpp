#include "game/modes/computer/shot_candidates.h"

#include <algorithm>
#include <cmath>

#include "game/board/striker_aim.h"
#include "game/modes/computer/shot_geometry.h"

namespace game {

using engine::Vec2;
using namespace shot_geometry;

namespace {
constexpr int kCutPlaces = 4;   // free places tried beside each straight one
constexpr int kKickPlaces = 2;  // free places a kick is tried from, for each side rim
constexpr int kTouches = 3;     // soft touches that pocket nothing
constexpr float kComboReach = 1.2f;  // a piece knocks another in only from this near
// What a kind of shot costs in rank: each turn off a rim and each piece more between striker and pocket makes a
// shot harder to judge.
constexpr float kCushionCost = 0.6f;
constexpr float kComboCost = 0.8f;
// Shares of the candidates kept for each harder kind, so they are tried where straight shots rank higher.
constexpr float kBankShare = 0.2f;
constexpr float kKickShare = 0.1f;
constexpr float kComboShare = 0.15f;

// How the struck piece goes to its pocket: from `target` leaving along `onward`, over `length`, with `blocked`
// pieces in its way (or the next piece's), off `cushions` rims or through one more piece.
struct Route {
  PuckColor::Color pocketing;
  Vec2 target;
  Vec2 onward;
  float length;
  int blocked;
  int cushions;
  bool combination;
  Vec2 also{};  // the piece it knocks in, for a combination
};

// What an eye for the board says of a straight or cut shot of this pull: the piece gets to its pocket, and the
// striker does not follow it in. Sliding friction slows both evenly; the hit passes the striker's speed along the
// line of centres to the piece by their masses and the bounciness, and the striker keeps the rest of it.
bool ByEye(float pull, float path, float alignment, float pieceToPocket, float ghostToPocket) {
  namespace bp = board_physics;
  const float v = pull * bp::kShootingPower;
  const float arriving = v * v - 2 * bp::kStrikerSlidingFriction * path;
  if (arriving <= 0) return false;
  const float along = std::sqrt(arriving) * alignment;
  const float total = bp::kStrikerMass + bp::kPieceMass;
  const float piece = along * (1 + bp::kBounciness) * bp::kStrikerMass / total;
  const float striker = along * (bp::kStrikerMass - bp::kBounciness * bp::kPieceMass) / total;
  const bool reaches = piece * piece >= 2 * bp::kPieceSlidingFriction * pieceToPocket;
  const bool follows = alignment > 0.9f && striker * striker >= 2 * bp::kStrikerSlidingFriction * (ghostToPocket - bp::kPocketRadius);
  return reaches && !follows;
}

class Lister {
 public:
  Lister(const ComputerTurn& turn, const ComputerLevel& level, std::mt19937& random)
      : turn_(turn), level_(level), random_(random), pieces_(turn.board.pieces) {}

  std::vector<TriedShot> List() {
    const PuckColor::Color own = turn_.rules.shooterColor;
    for (const auto& piece : pieces_) {
      if (piece.color != own && piece.color != PuckColor::RED) continue;
      pocketing_ = piece.color;
      for (Vec2 pocket : kPockets) {
        Direct(piece.at, pocket);
        if (level_.cushions >= 1) OneCushion(piece.at, pocket);
        if (level_.cushions >= 2) TwoCushions(piece.at, pocket);
        if (level_.combinations) Combinations(piece.at, pocket);
      }
    }
    Touches();
    return Keep();
  }

 private:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  void Direct(Vec2 target, Vec2 pocket) {
    const Vec2 onward = (pocket - target).Normalized();
    Aim({pocketing_, target, onward, Vec2::Distance(target, pocket), InTheWay(pieces_, target, pocket, 2 * kPieceRadius, {target}), 0,
         false});
  }

  void OneCushion(Vec2 target, Vec2 pocket) {
    for (Wall wall : kWalls) {
      const Vec2 image = Mirror(pocket, wall, kPieceRadius);
      const auto hit = Bounce(target, image, wall, kPieceRadius);
      if (!hit) continue;
      const int blocked = InTheWay(pieces_, target, *hit, 2 * kPieceRadius, {target}) +
                          InTheWay(pieces_, *hit, pocket, 2 * kPieceRadius, {target});
      Aim({pocketing_, target, (image - target).Normalized(), Vec2::Distance(target, image), blocked, 1, false});
    }
  }

  void TwoCushions(Vec2 target, Vec2 pocket) {
    for (Wall first : kWalls)
      for (Wall second : kWalls) {
        if (first == second) continue;
        const Vec2 once = Mirror(pocket, second, kPieceRadius);  // the pocket as seen after the first rim
        const Vec2 image = Mirror(once, first, kPieceRadius);
        const auto a = Bounce(target, image, first, kPieceRadius);
        const auto b = a ? Bounce(*a, once, second, kPieceRadius) : std::nullopt;
        if (!b) continue;
        const int blocked = InTheWay(pieces_, target, *a, 2 * kPieceRadius, {target}) +
                            InTheWay(pieces_, *a, *b, 2 * kPieceRadius, {target}) +
                            InTheWay(pieces_, *b, pocket, 2 * kPieceRadius, {target});
        Aim({pocketing_, target, (image - target).Normalized(), Vec2::Distance(target, image), blocked, 2, false});
      }
  }

  // Another piece struck first, onto this one, which goes in straight.
  void Combinations(Vec2 target, Vec2 pocket) {
    const Vec2 onward = (pocket - target).Normalized();
    const Vec2 meet = target - onward * (2 * kPieceRadius);  // where the first piece's centre meets it
    const int pathBlocked = InTheWay(pieces_, target, pocket, 2 * kPieceRadius, {target});
    for (const auto& first : pieces_) {
      if (first.at == target) continue;
      const float reach = Vec2::Distance(first.at, meet);
      if (reach < 0.01f || reach > kComboReach) continue;
      const Vec2 toward = (meet - first.at).Normalized();
      if (Dot(toward, onward) < 0.5f) continue;  // too thin a cut to send it on
      const int blocked = pathBlocked + InTheWay(pieces_, first.at, meet, 2 * kPieceRadius, {first.at, target});
      Aim({pocketing_, first.at, toward, reach + Vec2::Distance(target, pocket), blocked, 0, true, target});
    }
  }

  // The striker sent at the route's target: from the place on the line behind it, from free places beside it,
  // and, for a level that sees banks, off a side rim.
  void Aim(const Route& route) {
    const float y = turn_.board.baseLineY;
    const Vec2 ghost = route.target - route.onward * kContact;
    if (std::fabs(route.onward.y) > 1e-3f) {
      const float t = (y - ghost.y) / route.onward.y;  // negative: the line behind the piece
      if (t < 0) {
        const float x = ghost.x + route.onward.x * t;
        if (FreePlace(turn_.board, x)) Strike(route, x, ghost, std::nullopt, true);
      }
    }
    for (int k = 0; k < kCutPlaces; ++k)
      if (float x = Uniform(turn_.board.leftX, turn_.board.rightX); FreePlace(turn_.board, x))
        Strike(route, x, ghost, std::nullopt, false);
    if (level_.cushions < 1 || route.combination || route.cushions > 0) return;
    for (Wall wall : {Wall::Left, Wall::Right})
      for (int k = 0; k < kKickPlaces; ++k)
        if (float x = Uniform(turn_.board.leftX, turn_.board.rightX); FreePlace(turn_.board, x)) Strike(route, x, ghost, wall, false);
  }

  void Strike(const Route& route, float x, Vec2 ghost, std::optional<Wall> kick, bool straight) {
    const Vec2 from{x, turn_.board.baseLineY};
    Vec2 aimAt = ghost, turnAt = ghost;
    if (kick) {
      aimAt = Mirror(ghost, *kick, kStrikerRadius);
      const auto hit = Bounce(from, aimAt, *kick, kStrikerRadius);
      if (!hit) return;
      turnAt = *hit;
    }
    const float path = Vec2::Distance(from, turnAt) + Vec2::Distance(turnAt, ghost);
    if (path < 0.05f) return;
    const Vec2 arriving = (ghost - turnAt).Normalized();
    const float alignment = Dot(kick ? arriving : (ghost - from).Normalized(), route.onward);
    if (alignment < 0.3f) return;  // a cut thinner than about 70 degrees sends the piece nowhere useful
    int blocked = route.blocked + InTheWay(pieces_, from, turnAt, kContact, {route.target});
    if (kick) blocked += InTheWay(pieces_, turnAt, ghost, kContact, {route.target});
    const int cushions = route.cushions + (kick ? 1 : 0);
    float prior = 2 * alignment - 0.25f * (path + route.length) - kCushionCost * static_cast<float>(cushions) -
                  static_cast<float>(blocked);
    if (route.combination) prior -= kComboCost;
    if (straight) prior += 0.2f;
    // A cut passes on a share of the striker's speed; each rim takes a little more.
    const float ideal = std::clamp(0.6f + 0.25f * (path + route.length / std::max(alignment, 0.5f)) +
                                       0.1f * static_cast<float>(cushions),
                                   0.6f, StrikerAim::kMaxPull);
    const ShotKind kind = route.combination ? ShotKind::Combination
                          : kick            ? ShotKind::Kick
                          : route.cushions  ? ShotKind::Bank
                                            : ShotKind::Direct;
    for (float strength : {0.85f * ideal, ideal, std::min(1.2f * ideal, StrikerAim::kMaxPull)}) {
      TriedShot c;
      c.kind = kind;
      c.pocketing = route.pocketing;
      c.clear = blocked == 0;
      c.sure = kind == ShotKind::Direct &&
               ByEye(std::max(strength, 0.6f), path, alignment, route.length, route.length + kContact);
      c.shot.x = x;
      c.shot.finger = from - (aimAt - from).Normalized() * std::max(strength, 0.6f);
      c.prior = prior - std::fabs(strength - ideal) + Uniform(0, 0.3f);
      listed_.push_back(c);
    }
  }

  // A soft shot at the nearest piece: it moves things and pockets nothing.
  void Touches() {
    for (int k = 0; k < kTouches && !pieces_.empty(); ++k) {
      const float x = Uniform(turn_.board.leftX, turn_.board.rightX);
      if (!FreePlace(turn_.board, x)) continue;
      const Vec2 from{x, turn_.board.baseLineY};
      const auto nearest = std::min_element(pieces_.begin(), pieces_.end(), [&](const auto& a, const auto& b) {
        return Vec2::Distance(a.at, from) < Vec2::Distance(b.at, from);
      });
      TriedShot c;
      c.kind = ShotKind::Touch;
      c.shot.x = x;
      c.shot.finger = from - (nearest->at - from).Normalized() * 0.55f;
      c.prior = -10;
      listed_.push_back(c);
    }
  }

  // The best of each harder kind up to its share, the touches, then the best of the rest.
  std::vector<TriedShot> Keep() {
    std::stable_sort(listed_.begin(), listed_.end(), [](const TriedShot& a, const TriedShot& b) { return a.prior > b.prior; });
    const auto total = static_cast<size_t>(level_.candidates);
    const size_t shares[] = {0, static_cast<size_t>(kBankShare * total), static_cast<size_t>(kKickShare * total),
                             static_cast<size_t>(kComboShare * total), static_cast<size_t>(kTouches)};
    std::vector<TriedShot> kept, rest;
    size_t taken[5] = {};
    for (const TriedShot& c : listed_) {
      auto& n = taken[static_cast<int>(c.kind)];
      if (n < shares[static_cast<int>(c.kind)]) {
        ++n;
        kept.push_back(c);
      } else {
        rest.push_back(c);
      }
    }
    for (const TriedShot& c : rest) {
      if (kept.size() >= total) break;
      kept.push_back(c);
    }
    if (kept.size() > total) kept.resize(total);
    std::stable_sort(kept.begin(), kept.end(), [](const TriedShot& a, const TriedShot& b) { return a.prior > b.prior; });
    return kept;
  }

  const ComputerTurn& turn_;
  const ComputerLevel& level_;
  std::mt19937& random_;
  const std::vector<BoardSnapshot::Piece>& pieces_;
  std::vector<TriedShot> listed_;
  PuckColor::Color pocketing_ = PuckColor::RED;
};
}  // namespace

bool FreePlace(const BoardSnapshot& board, float x) {
  if (x < board.leftX || x > board.rightX) return false;
  const Vec2 at{x, board.baseLineY};
  for (const auto& p : board.pieces)
    if (Vec2::Distance(at, p.at) < kContact + 0.005f) return false;
  return true;
}

std::vector<TriedShot> ListCandidates(const ComputerTurn& turn, const ComputerLevel& level, std::mt19937& random) {
  return Lister(turn, level, random).List();
}

}  // namespace game
