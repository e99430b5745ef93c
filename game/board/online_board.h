#pragma once
// What the online variants of the board's components tell the online match controller beyond BoardController:
// networked pieces and strikers as they are created on this device, and the end of a shot that this device
// watched. Reached through the scene's BoardController; absent outside the online match.
namespace engine {
class Object;
class Runtime;
}  // namespace engine
namespace net {
class NetworkView;
}

namespace game {

struct Puck;

class OnlineBoard {
 public:
  // A networked piece was created here (by either device); it joins the board list.
  virtual void AddPuck(const Puck& puck) = 0;
  // A player's striker was created here; `bottom` for the room master's.
  virtual void StrikerCreated(engine::Object& striker, net::NetworkView& view, bool bottom) = 0;
  // The other player's shot came to rest in this device's simulation.
  virtual void BeginWaitForOpponent() = 0;
  // The other player's striker glides back or out: its correction of the board has all arrived.
  virtual void CorrectionReceived() = 0;
  // The board moves of a peer (placement, launch, correction) stay within this distance of the centre.
  static constexpr float kBoardReach = 3.5f;

  static OnlineBoard* Of(const engine::Runtime& rt);

 protected:
  ~OnlineBoard() = default;
};

}  // namespace game
