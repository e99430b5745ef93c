#pragma once
// The aim and shot of an online striker ("Ball"): each device owns and shoots its own. The owner may pull while
// the board's controller allows it; showing or hiding the aim sends "EnableOrDisableDots" and the release sends
// "MoveStriker" (launch velocity, position, rotation) to both devices, whose handlers put the striker at the sent
// place and launch it, so the shot starts alike on both. The owner streams whether its aim shows and the pull's
// launch velocity, so the other device draws the owner's dots where the owner sees them. Room event 101 (the
// owner's slider) places a striker this device does not own. Calls and events count only from the owner, and a
// peer's launch only from its base line, at a speed a pull can give, when the controller grants the shot.
#include "game/board/striker_aim.h"
#include "net/client/view_stream.h"

namespace net {
class NetworkView;
struct Event;
}  // namespace net

namespace game {

class BoardController;
class OfflineStrikerAnimator;

class trajectoryScript : public StrikerAim, public net::StreamObserver {
 public:
  CARROM_COMPONENT("trajectoryScript")

  BoardController* gameManager = nullptr;
  OfflineStrikerAnimator* strikerHandler = nullptr;

  // The shot of a player who does not touch the screen (the self-playing driver): the same release as a pull's.
  void Shoot(engine::Vec2 velocity);
  void MoveStriker(engine::Vec2 velocity, engine::Vec3 position);

  void Awake() override;
  void OnDestroy() override;
  void OnSerializeView(net::ViewStream& stream) override;

 protected:
  bool TouchAllowed() const override;
  bool MayPull() const override;
  void Release() override;
  void ShowAim(bool shown) override;

 private:
  bool IsMine() const;
  bool FromOwner(const char* call) const;
  float OwnersLineY() const;
  bool PeerLaunchAllowed(engine::Vec2 velocity, engine::Vec3 position) const;
  void OnEvent(const net::Event& event);
  net::NetworkView* view_ = nullptr;
  int eventHandler_ = 0;
  bool dotsShown_ = false;  // as last sent
};

}  // namespace game
