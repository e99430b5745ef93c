/*
 * Read-only queries that rescan the effect list on each call, the single-effect ones through Find.
 */
#include "game/match/verdict.h"

#include <algorithm>

namespace game {

const Effect* Verdict::Find(Effect::Kind kind) const {
  auto it = std::find_if(effects.begin(), effects.end(), [kind](const Effect& e) { return e.kind == kind; });
  // The pointer leads into `effects`, so changing that vector can invalidate it.
  return it == effects.end() ? nullptr : &*it;
}

bool Verdict::Has(Effect::Kind kind) const { return Find(kind) != nullptr; }

// Credits of 0 to Shooter, 2 to Other and 3 to Shooter give {0, 3} for Shooter.
std::vector<int> Verdict::Credited(Player to) const {
  std::vector<int> out;
  for (const Effect& e : effects)
    if (e.kind == Effect::Kind::CreditPiece && e.to == to) out.push_back(e.pocketed);
  return out;
}

std::vector<int> Verdict::Returned() const {
  std::vector<int> out;
  for (const Effect& e : effects)
    if (e.kind == Effect::Kind::ReturnToCentre) out.push_back(e.pocketed);
  return out;
}

// A delay of 0 is still a pass; nullopt means none.
std::optional<float> Verdict::PassDelay() const {
  const Effect* e = Find(Effect::Kind::PassTurn);
  return e ? std::optional<float>(e->delay) : std::nullopt;
}

std::optional<Player> Verdict::Winner() const {
  const Effect* e = Find(Effect::Kind::GameOver);
  return e ? std::optional<Player>(e->to) : std::nullopt;
}

}  // namespace game
