#pragma once
// What the online variants of the board's components tell the online match controller beyond BoardController:
// networked pieces and strikers as they are created on this device, the other player's striker calls, which the
// controller may refuse, and the end of a shot that this device watched. Reached through the scene's
// BoardController; absent outside the online match. Also the checks of a peer's values before use.
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine
namespace net {
class NetworkView;
}

namespace game {

struct EffectCall;
struct Puck;

class OnlineBoard {
 public:
  // A networked piece was created here (by either device); false when it may not be (it is then removed here).
  virtual bool AddPuck(const Puck& puck) = 0;
  // A player's striker was created here; `bottom` for the room master's. False when it may not be.
  virtual bool StrikerCreated(engine::Object& striker, net::NetworkView& view, bool bottom) = 0;
  // The other player's calls on its striker and the pieces: may they come now? A refusal is a dispute.
  virtual bool PeerShotStarts(int32_t shooter) = 0;  // "MoveStriker"
  virtual bool PeerShootsAgain() = 0;   // "MoveBackStriker"
  virtual bool PeerTurnPasses() = 0;    // "MoveStrikerOut"
  virtual bool PeerMovesPieces(const char* call) = 0;  // "SyncPuck"
  // A verdict's call received on a piece's view ("AnimatePuck"), from `sender`: checked, then applied.
  virtual void EffectReceived(const EffectCall& call, int32_t sender) = 0;
  virtual bool PeerStrikerMayRest() = 0;  // "EnableBallTrigger", "ReEnableStriker"
  // The other player's shot came to rest in this device's simulation.
  virtual void BeginWaitForOpponent() = 0;
  // The other player's striker glides back or out: its correction of the board has all arrived.
  virtual void CorrectionReceived() = 0;
  // The board moves of a peer (placement, launch, correction) stay within this distance of the centre.
  static constexpr float kBoardReach = 3.5f;
  // The base line's half length, with a margin for rounding.
  static constexpr float kBaseLineReach = 1.6f;

  static bool Finite(engine::Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
  static bool OnBoard(engine::Vec3 p) {
    return Finite(p) && std::abs(p.x) <= kBoardReach && std::abs(p.y) <= kBoardReach && std::abs(p.z) <= kBoardReach;
  }
  // A striker's place on the base line whose y is `lineY`.
  static bool OnBaseLine(engine::Vec3 p, float lineY) {
    return Finite(p) && std::abs(p.x) <= kBaseLineReach && std::abs(p.y - lineY) <= 0.05f && std::abs(p.z) <= 0.05f;
  }

  static OnlineBoard* Of(const engine::Runtime& rt);

 protected:
  ~OnlineBoard() = default;
};

}  // namespace game
