#pragma once
// OnlineRematch: REMATCH on the online game-over panel, on both devices of the room. Both players must accept;
// each answers through its player property "rematch" (the number of the match it would follow; -1 declines), so
// each device shows the other's state: waiting for the opponent, or the opponent wants a rematch. Once both have
// accepted, each device takes its own networked objects out of the room and loads the scene again in the same
// room, sides swapped: the last match's Black begins, as White. The new scene says "ready" (its player property of
// the new match's number) and the master lays the board out only once the other device's is, so nothing of the
// new match reaches an old scene. A rematch takes the stake again, as any match does; in a random room a balance
// below it is told and goes HOME.
// One who declines (HOME), leaves or drops withdraws the offer; a player waiting for the answer is then sent on
// the panel's HOME path. A match that ended with a player gone, or with a dispute, offers no rematch.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "net/protocol/value.h"

namespace engine {
class Text;
}
namespace net {
class RoomClient;
struct Player;
}  // namespace net

namespace game {

class CarromGameManager;

class OnlineRematch : public engine::Component {
 public:
  CARROM_COMPONENT("OnlineRematch")

  enum class State { Playing, Offered, Wanted, Waiting, Declined, Left, NoCoins, Starting, Resuming };
  static constexpr const char* kAnswerKey = "rematch";
  static constexpr const char* kReadyKey = "ready";
  static constexpr int32_t kDeclined = -1;
  static constexpr float kNoticeSeconds = 3;  // a withdrawn offer is read before the way home
  static constexpr const char* kWaitingText = "Waiting for your opponent...";
  static constexpr const char* kWantedText = "Your opponent wants a rematch!";
  static constexpr const char* kDeclinedText = "Your opponent declined the rematch";
  static constexpr const char* kLeftText = "Your opponent left";

  CarromGameManager* manager = nullptr;
  engine::Object* button = nullptr;  // REMATCH, beside HOME
  engine::Text* status = nullptr;    // the other player's answer, or this one's wait

  // When the game-over curtain has closed: REMATCH, if both players are still in the room and nothing was disputed.
  void Offer();
  // REMATCH pressed.
  void Accept();
  // On the way home from a finished match: the other device hears the no before the room is left.
  void Decline();

  State state() const { return state_; }
  int match() const { return match_; }  // of this room: 1, then one more per rematch
  // The actor who begins this match when it is a rematch, else 0 (drawn by the master).
  int32_t beginner() const { return beginner_; }
  // Before a rematch has begun: the room is the one the players were in, with nobody to wait for.
  bool Resuming() const { return state_ == State::Resuming; }
  static std::string NoCoinsText(int stake);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  net::RoomClient& client() const;
  int32_t OtherActor() const;
  int32_t Answer(int32_t actor, const char* key) const;
  void OnPropertiesChanged(const net::Player& player, const net::Properties& changed);
  void Show(State state, const std::string& text, bool rematchShown);
  void Withdraw(State why, const char* text);
  void Begin();
  void ClearOwnViews();

  State state_ = State::Playing;
  int match_ = 1;
  int32_t beginner_ = 0;
  int32_t opponentAnswer_ = 0;  // as its last change said: kept after the player has gone
  bool started_ = false;        // this device's part of a resumed rematch's begin is done
};

}  // namespace game
