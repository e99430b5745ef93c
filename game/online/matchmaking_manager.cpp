#include "game/online/matchmaking_manager.h"

#include "services/platform.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/modes/online/online_rematch.h"
#include "game/online/room_service_option.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"
#include "net/client/network_system.h"
#include "services/platform.h"

namespace game {

namespace {
void PlaySound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}
void StopSound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(id);
}
// Without launch settings the match falls back to random pairing.
LevelManager::GameMode Mode() {
  LevelManager* levels = LevelManager::getInstance();
  return levels ? levels->gameMode : LevelManager::GameMode::MULTIPLAYER;
}
void SetActive(engine::Object* o, bool active) {
  if (o) o->SetActive(active);
}
const char* StateName(MatchmakingManager::State s) {
  using S = MatchmakingManager::State;
  switch (s) {
    case S::Connecting: return "Connecting";
    case S::Joining: return "Joining";
    case S::Creating: return "Creating";
    case S::Waiting: return "Waiting";
    case S::Matched: return "Matched";
    case S::OpponentLeft: return "OpponentLeft";
    case S::JoinFailed: return "JoinFailed";
    case S::Disconnected: return "Disconnected";
  }
  // The switch has no default, so a compiler can warn when a new State is not named here; this
  // return serves values outside the enum.
  return "";
}
}  // namespace

net::RoomClient& MatchmakingManager::client() const { return runtime().Service<net::NetworkSystem>().client(); }

void MatchmakingManager::Start() {
  gamemanager = runtime().FindObjectOfType<CarromGameManager>();
  RegisterMethod("ShowOfflineButton", [this] { ShowOfflineButton(); });
  RegisterMethod("ShowGameOver", [this] { ShowGameOver(); });
  net::RoomClient& c = client();
  c.SetSettings({.resendAllowance = 7, .disconnectTimeoutMs = 60000});
  net::RoomCallbacks& cb = c.callbacks;
  cb.connectedToMaster = [this] {
    if (connecToGameServer) CreateRoom();
  };
  cb.joinedRoom = [this] { OnJoined(); };
  cb.joinFailed = [this](net::JoinError e) { OnJoinFailed(e); };
  cb.playerEntered = [this](const net::Player& p) { OnPlayerEntered(p); };
  cb.playerLeft = [this](const net::Player&) { OnPlayerLeft(); };
  cb.disconnected = [this](net::DisconnectCause cause) { OnDisconnected(cause); };
  // A rematch goes on in the room of the last match, with the same two players.
  if (Rematching()) {
    state_ = State::Matched;
    return StopSearching();
  }
  PlaySound(AudioManager::PLAY_TICK);
  Connect();
}

bool MatchmakingManager::Rematching() const {
  return gamemanager && gamemanager->rematch && gamemanager->rematch->Resuming();
}

void MatchmakingManager::OnDestroy() {
  net::RoomCallbacks& cb = client().callbacks;
  cb.connectedToMaster = nullptr;
  cb.joinedRoom = nullptr;
  cb.joinFailed = nullptr;
  cb.playerEntered = nullptr;
  cb.playerLeft = nullptr;
  cb.disconnected = nullptr;
  // The match scene may be gone already; a rematch it began is in the launch settings.
  LevelManager* levels = LevelManager::getInstance();
  const bool toRematch = levels && levels->onlineRematch.match > 0;
  if (client().InRoom() && !toRematch) client().LeaveRoom();
}

void MatchmakingManager::Connect() {
  // The version is handed to the client before any connection or join; without launch settings the
  // field's default is used.
  if (LevelManager* levels = LevelManager::getInstance()) gameVersion = levels->versionString;
  net::RoomClient& c = client();
  c.SetGameVersion(gameVersion);
  if (Mode() == LevelManager::GameMode::CREATE_ROOM && gamemanager && gamemanager->online.searchingText)
    gamemanager->online.searchingText->text = "Creating Room...";
  // No new connection is made on this path, so the join is started here instead of by the
  // connectedToMaster callback.
  if (c.IsConnected()) return CreateRoom();
  state_ = State::Connecting;
  std::optional<net::RoomAddress> address = net::EnsureRoomServer(RoomService());
  // An address that cannot be had and a refused Connect are handled like a lost connection, so the
  // player gets the disconnected panel instead of an endless search.
  if (!address || !c.Connect(address->host, address->port)) OnDisconnected(net::DisconnectCause::ConnectFailed);
}

// Runs at each CreateRoom, ahead of the join, so a name, avatar or striker changed since the last
// attempt is picked up.
void MatchmakingManager::SetPlayerProperties() {
  net::RoomClient& c = client();
  c.SetNickname(keys::kName.Get());
  c.SetPlayerProperties({{"pic", net::Value(PictureProperty())}, {"striker", net::Value(keys::kStriker.Get())}});
}

std::string MatchmakingManager::PictureProperty() const {
  const services::SocialNetwork& social = runtime().Service<services::Platform>().social();
  if (social.IsLoggedIn() && keys::kAvatar.Get(keys::kAvatarDefault) == keys::kAvatarSocialPicture)
    return social.UserId();
  // Avatar 3 becomes "Empty:3". A player who chose the social picture but is signed out also ends
  // here, with that choice's own number after the colon.
  return "Empty:" + std::to_string(keys::kAvatar.Get(keys::kAvatarDefault));
}

void MatchmakingManager::CreateRoom() {
  SetPlayerProperties();
  state_ = State::Joining;
  net::RoomClient& c = client();
  switch (Mode()) {
    case LevelManager::GameMode::MULTIPLAYER:
      // Found or created in one step on the server: two players searching at once always meet.
      c.JoinRandomOrCreateRoom({.maxPlayers = maxPlayersPerRoom});
      return;
    case LevelManager::GameMode::JOIN_ROOM: {
      LevelManager* levels = LevelManager::getInstance();
      c.JoinRoom(levels ? levels->roomName : "");
      return;
    }
    case LevelManager::GameMode::CREATE_ROOM:
      if (gamemanager && gamemanager->online.searchingText)
        gamemanager->online.searchingText->text = "Creating Room...";
      if (roomId == -1) {
        roomId = engine::Random::Range(1000, 10000);
        c.JoinOrCreateRoom(std::to_string(roomId), {.maxPlayers = maxPlayersPerRoom,
                                                    .visible = false,
                                                    .open = true,
                                                    .emptyRoomTtlMs = kPrivateRoomTtlMs});
      } else {
        c.JoinRoom(std::to_string(roomId));
      }
      return;
    default:
      return;
  }
}

void MatchmakingManager::OnJoined() {
  net::RoomClient& c = client();
  // The delay is in seconds, taken from the launch settings or 1 without them. It is scheduled
  // before the player count is looked at, so the button appears for a waiting player and a matched
  // one alike.
  Invoke("ShowOfflineButton", LevelManager::getInstance() ? LevelManager::getInstance()->showOfflineMatchButton : 1);
  // The count tells the two roles apart: alone, this player waits for OnPlayerEntered; otherwise
  // the opponent was here first and the match can begin.
  if (c.PlayerCount() == 1) {
    state_ = State::Waiting;
    engine::Log::Info("matchmaking: waiting in room %s", c.RoomName().c_str());
    return HandleRoomJoined();
  }
  state_ = State::Matched;
  // OnPlayerEntered closes the room on the other side as well, so closing does not depend on which
  // player acts first.
  CloseTheRoom();
  StopSearching();
  PlaySound(AudioManager::PLAY_PLAYER_JOINED);
  if (gamemanager) gamemanager->OpponentJoined();
}

// Shows the code only to the creator of a private room. The room's name is the code itself, since
// CreateRoom builds it from roomId.
void MatchmakingManager::HandleRoomJoined() {
  if (Mode() != LevelManager::GameMode::CREATE_ROOM || !client().IsMasterClient() || !gamemanager) return;
  SetActive(gamemanager->online.shareRoomIdPanel, true);
  if (gamemanager->online.matchcode) gamemanager->online.matchcode->text = client().RoomName();
}

void MatchmakingManager::OnJoinFailed(net::JoinError error) {
  // A random join that fails could not create its room.
  const bool creating = Mode() == LevelManager::GameMode::MULTIPLAYER ||
                        (Mode() == LevelManager::GameMode::CREATE_ROOM && roomId != -1);
  if (creating && ++createAttempts_ < kCreateAttempts) return CreateRoom();
  engine::Log::Warn("matchmaking: the room could not be joined (%s)", net::JoinErrorName(error));
  state_ = State::JoinFailed;
  StopSearching();
  if (!gamemanager) return;
  if (engine::Text* text = gamemanager->online.roomJoinFailedText) text->text = JoinFailedText(error);
  SetActive(gamemanager->online.roomJoinFailedPanel, true);
}

const char* MatchmakingManager::JoinFailedText(net::JoinError error) {
  switch (error) {
    case net::JoinError::NoSuchRoom: return "There is no room with this code.";
    case net::JoinError::RoomFull:
    case net::JoinError::RoomClosed: return "This room is full.";
    case net::JoinError::TooManyAttempts: return "Too many tries. Wait a minute and try again.";
    default: return "The room could not be joined.";
  }
}

void MatchmakingManager::OnPlayerEntered(const net::Player& newPlayer) {
  state_ = State::Matched;
  StopSearching();
  PlaySound(AudioManager::PLAY_PLAYER_JOINED);
  CloseTheRoom();
  if (gamemanager) gamemanager->StartGame(newPlayer.actor);
}

void MatchmakingManager::OnPlayerLeft() {
  // After the end, or before a rematch has begun, the rematch offer tells of it.
  if (!gamemanager || gamemanager->isGameOver || Rematching()) return;
  state_ = State::OpponentLeft;
  PlaySound(AudioManager::PLAYER_LEFT);
  SetActive(gamemanager->online.disconnect, true);
  Invoke("ShowGameOver", 1);
}

void MatchmakingManager::OnDisconnected(net::DisconnectCause cause) {
  // An opponent who left first has lost already: the win it leaves ("ShowGameOver") still comes.
  const bool matchLost = state_ != State::OpponentLeft && gamemanager && gamemanager->IsGameStarted &&
                         !gamemanager->isGameOver;
  if (state_ != State::OpponentLeft) state_ = State::Disconnected;
  disconnectCause_ = net::DisconnectCauseName(cause);
  StopSearching();
  if (!gamemanager) return;
  // The server went (shut down, or silent): neither player ended the match.
  if (matchLost && (cause == net::DisconnectCause::DisconnectByServer || cause == net::DisconnectCause::Timeout))
    gamemanager->ReturnStake();
  OnlineHud& hud = gamemanager->online;
  if (hud.disconnectedText)
    hud.disconnectedText->text =
        cause == net::DisconnectCause::ConnectFailed ? "The server cannot be reached." : "Connection lost.";
  if (hud.errorText) hud.errorText->text = disconnectCause_;
  SetActive(hud.disconnectedPlayOffline, !gamemanager->IsGameStarted);
  SetActive(hud.disconnectedPanel, true);
}

void MatchmakingManager::StopSearching() {
  StopSound(AudioManager::PLAY_TICK);
  if (!gamemanager) return;
  SetActive(gamemanager->online.shareRoomIdPanel, false);
  if (engine::Component* anim = gamemanager->online.playerSearchingAnim) anim->SetEnabled(false);
}

void MatchmakingManager::CloseTheRoom() { client().SetRoomFlags(false, false); }

void MatchmakingManager::ShowOfflineButton() {
  if (gamemanager) SetActive(gamemanager->online.playOffline, true);
}

// The local player's number as the match knew it: the connection may be gone by now.
void MatchmakingManager::ShowGameOver() {
  if (gamemanager) gamemanager->GameOver(gamemanager->player);
}

// A match under way takes its seat again; before one, the search starts over (a private room's code is kept).
void MatchmakingManager::Reconnect() {
  if (gamemanager && gamemanager->IsGameStarted) {
    state_ = State::Connecting;
    if (!client().ReconnectAndRejoin()) OnDisconnected(net::DisconnectCause::ConnectFailed);
    return;
  }
  PlaySound(AudioManager::PLAY_TICK);
  if (gamemanager)
    if (engine::Component* anim = gamemanager->online.playerSearchingAnim) anim->SetEnabled(true);
  Connect();
}

CARROM_PUBLISH(MatchmakingManager, engine::Field("state", [](const Self& m) { return StateName(m.state_); }),
               CARROM_FIELD(gameVersion), CARROM_FIELD(maxPlayersPerRoom), CARROM_FIELD(roomId),
               engine::Field("roomName", [](const Self& m) { return m.client().RoomName(); }),
               engine::Field("inRoom", [](const Self& m) { return m.client().InRoom(); }),
               engine::Field("playerCount", [](const Self& m) { return m.client().PlayerCount(); }),
               engine::Field("localActor", [](const Self& m) { return m.client().LocalActor(); }),
               engine::Field("isMasterClient", [](const Self& m) { return m.client().IsMasterClient(); }),
               engine::Field("disconnectCause", &MatchmakingManager::disconnectCause_))

}  // namespace game
