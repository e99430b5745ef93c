#pragma once
// MatchmakingManager: brings two players into one room for the OnlineMatch scene. On start it connects (or
// reuses the live connection), publishes the player's nickname, "pic" and "striker", and joins by the launch
// settings' mode: a random room (one is created when none is found), a new private room under a four-digit
// code, or the private room of a typed code. Once two players are in the room it closes the room and hands over
// to CarromGameManager: StartGame on the player who waited (the master), OpponentJoined on the one who came.
// An opponent who leaves a running match loses one second later ("ShowGameOver"). A lost connection shows the
// disconnected panel with its cause and the ways on (home, Reconnect, and before a match the pass-and-play one);
// a match that the server's going ends gives the stake back. Leaving the scene leaves the room, unless for a
// rematch (OnlineRematch), which stays in it and skips the search. The room callbacks it sets are cleared when it
// goes.
#include <string>

#include "engine/core/component.h"
#include "net/client/room_client.h"

namespace game {

class CarromGameManager;

class MatchmakingManager : public engine::Component {
 public:
  CARROM_COMPONENT("MatchmakingManager")

  enum class State { Connecting, Joining, Creating, Waiting, Matched, OpponentLeft, JoinFailed, Disconnected };

  std::string gameVersion = "carrom_v1";
  uint8_t maxPlayersPerRoom = 2;
  int roomId = -1;
  bool connecToGameServer = true;
  CarromGameManager* gamemanager = nullptr;
  static constexpr uint32_t kPrivateRoomTtlMs = 120000;
  static constexpr int kCreateAttempts = 3;  // a failing creation is retried at once, this often at most

  void Connect();
  void SetPlayerProperties();
  // "pic": the social id of a signed-in player whose avatar is the social picture, else "Empty:" and the avatar.
  std::string PictureProperty() const;
  void CreateRoom();
  void HandleRoomJoined();
  void CloseTheRoom();
  void ShowOfflineButton();
  void ShowGameOver();
  void Reconnect();
  // What the join-failed panel says: no room of that code, a full room, or too many tries.
  static const char* JoinFailedText(net::JoinError error);

  State state() const { return state_; }

  void Start() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  net::RoomClient& client() const;
  void OnJoined();
  void OnJoinFailed(net::JoinError error);
  void OnPlayerEntered(const net::Player& newPlayer);
  void OnPlayerLeft();
  void OnDisconnected(net::DisconnectCause cause);
  void StopSearching();
  // This scene is a rematch in the room of the last match that has not begun yet.
  bool Rematching() const;
  State state_ = State::Connecting;
  int createAttempts_ = 0;
  std::string disconnectCause_;
};

}  // namespace game
