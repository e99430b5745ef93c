#pragma once
// The motion watcher of an online striker. Its glides in, out and back run on both devices from the owner's calls
// "MoveStrikerIn", "MoveStrikerOut" and "MoveBackStriker" (each carrying the owner's base-line point or rest
// point). The device that watches the owner's shot decides that it is over: once the striker and every piece
// stand still there, it sends "AllStopped" to the owner. The owner judges only once its own simulation rests
// too, so that the correction it sends is of pieces at rest; it first sends "EnableBallTrigger", or
// "ReEnableStriker" when its striker lies in a pocket. Calls count only from the sender the protocol names, and
// the other player's glides back and out only when the controller allows them (the verdict's end).
#include "game/board/offline_striker_animator.h"
#include "net/client/network_system.h"

namespace net {
class NetworkView;
}

namespace game {

class OnlineBoard;

class StrikerAnimator : public OfflineStrikerAnimator, public net::NetworkCreationListener {
 public:
  CARROM_COMPONENT("StrikerAnimator")

  bool allStopped = false;  // the watcher reported the end of this device's shot

  void AllStopped();
  void ReEnableStriker();

  void Awake() override;
  void Update() override;
  void OnNetworkInstantiate(net::NetworkView& view) override;
  void Publish(nlohmann::json& fields) const override;

 private:
  bool IsMine() const;
  bool FromOwner(const char* call) const;
  // The owner's own calls always; another's when the controller allows them now.
  bool PeerMay(bool (OnlineBoard::*allowed)()) const;
  // The owner's base-line point or rest point, as the owner's side has it.
  bool AtOwnersLine(engine::Vec3 point, engine::Vec3 expected, const char* call) const;
  void Settle();
  void CorrectionDone();
  net::NetworkView* view_ = nullptr;
};

}  // namespace game
