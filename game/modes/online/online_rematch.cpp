#include "game/modes/online/online_rematch.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"
#include "net/client/network_system.h"
#include "net/client/network_view.h"

namespace game {

namespace {
const char* StateName(OnlineRematch::State s) {
  using S = OnlineRematch::State;
  switch (s) {
    case S::Playing: return "Playing";
    case S::Offered: return "Offered";
    case S::Wanted: return "Wanted";
    case S::Waiting: return "Waiting";
    case S::Declined: return "Declined";
    case S::Left: return "Left";
    case S::NoCoins: return "NoCoins";
    case S::Starting: return "Starting";
    case S::Resuming: return "Resuming";
  }
  return "";
}
int Stake() {
  LevelManager* levels = LevelManager::getInstance();
  return levels ? static_cast<int>(levels->gameBet) : 0;
}
}  // namespace

net::RoomClient& OnlineRematch::client() const { return runtime().Service<net::NetworkSystem>().client(); }

std::string OnlineRematch::NoCoinsText(int stake) {
  return "Not enough coins for a rematch: it takes " + std::to_string(stake) + " coins";
}

// A rematch's scene takes what the last one left for it, if the room is still there.
void OnlineRematch::Awake() {
  RegisterMethod("GoHome", [this] {
    if (manager) manager->LeaveAndGoHome();
  });
  LevelManager* levels = LevelManager::getInstance();
  if (!levels || levels->onlineRematch.match == 0) return;
  const LevelManager::OnlineRematch carried = std::exchange(levels->onlineRematch, {});
  if (!client().InRoom()) return;
  match_ = carried.match;
  beginner_ = carried.beginner;
  state_ = State::Resuming;
}

void OnlineRematch::Start() {
  client().callbacks.playerPropertiesChanged = [this](const net::Player& p, const net::Properties& changed) {
    OnPropertiesChanged(p, changed);
  };
  if (!Resuming()) return;
  engine::Log::Info("rematch: match %d of the room begins", match_);
  if (manager && manager->online.searchingPanel) manager->online.searchingPanel->SetActive(false);
  client().SetPlayerProperties({{kReadyKey, net::Value(int32_t{match_})}});
  if (manager && !client().IsMasterClient()) manager->OpponentJoined();
}

void OnlineRematch::OnDestroy() {
  net::RoomClient& c = client();
  c.callbacks.playerPropertiesChanged = nullptr;
}

int32_t OnlineRematch::OtherActor() const {
  for (const auto& [actor, p] : client().Players())
    if (actor != client().LocalActor() && p.active) return actor;
  return 0;
}

int32_t OnlineRematch::Answer(int32_t actor, const char* key) const {
  auto it = client().Players().find(actor);
  if (it == client().Players().end()) return 0;
  auto p = it->second.properties.find(key);
  const int32_t* value = p == it->second.properties.end() ? nullptr : p->second.Get<int32_t>();
  return value ? *value : 0;
}

// Kept from the change itself: a player who declines and leaves at once is gone by the next frame.
void OnlineRematch::OnPropertiesChanged(const net::Player& p, const net::Properties& changed) {
  auto it = changed.find(kAnswerKey);
  if (p.actor == client().LocalActor() || it == changed.end()) return;
  if (const int32_t* value = it->second.Get<int32_t>()) opponentAnswer_ = *value;
}

// While this player waits, REMATCH stays in its place, dimmed: the answer is given.
void OnlineRematch::Show(State state, const std::string& text, bool rematchShown) {
  state_ = state;
  if (status) {
    status->text = text;
    status->object()->SetActive(!text.empty());
  }
  if (!button) return;
  button->SetActive(rematchShown || state == State::Waiting);
  if (auto* press = button->GetComponent<engine::Button>()) press->interactable = state != State::Waiting;
}

void OnlineRematch::Offer() {
  if (!manager || state_ != State::Playing) return;
  const bool bothHere = client().InRoom() && client().PlayerCount() == 2;
  if (!bothHere || manager->referee().disputes() > 0 || manager->DisputesOfOpponent() > 0) return;
  opponentAnswer_ = Answer(OtherActor(), kAnswerKey);
  engine::Log::Info("rematch: offered after match %d", match_);
  Show(State::Offered, "", true);
}

void OnlineRematch::Accept() {
  if (state_ != State::Offered && state_ != State::Wanted) return;
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(AudioManager::PLAY_CLICK);
  LevelManager* levels = LevelManager::getInstance();
  const bool staked = levels && levels->gameMode == LevelManager::GameMode::MULTIPLAYER;
  if (staked && keys::kCoins.Get() < Stake()) {
    Decline();
    Show(State::NoCoins, NoCoinsText(Stake()), false);
    Invoke("GoHome", kNoticeSeconds);
    return;
  }
  client().SetPlayerProperties({{kAnswerKey, net::Value(int32_t{match_})}});
  Show(State::Waiting, kWaitingText, false);
}

void OnlineRematch::Decline() {
  if (state_ == State::Playing || state_ == State::Starting || !client().InRoom()) return;
  client().SetPlayerProperties({{kAnswerKey, net::Value(kDeclined)}});
}

void OnlineRematch::Withdraw(State why, const char* text) {
  const bool waiting = state_ == State::Waiting;
  Show(why, text, false);
  if (waiting) Invoke("GoHome", kNoticeSeconds);
}

void OnlineRematch::Update() {
  if (!manager) return;
  const bool here = client().InRoom() && client().PlayerCount() == 2;
  switch (state_) {
    case State::Resuming:
      // The master lays the board out once the other device's new scene is there to receive it.
      if (!here) {
        Show(State::Left, "", false);
        if (manager->online.searchingText) manager->online.searchingText->text = kLeftText;
        if (manager->online.searchingPanel) manager->online.searchingPanel->SetActive(true);
        Invoke("GoHome", kNoticeSeconds);
      } else if (manager->IsGameStarted) {
        state_ = State::Playing;
      } else if (!started_ && client().IsMasterClient() && Answer(OtherActor(), kReadyKey) == match_) {
        started_ = true;
        manager->StartGame(OtherActor(), beginner_);
      }
      return;
    case State::Offered:
    case State::Wanted:
    case State::Waiting:
      if (opponentAnswer_ == kDeclined) return Withdraw(State::Declined, kDeclinedText);
      if (!here) return Withdraw(State::Left, client().InRoom() ? kLeftText : "");
      if (opponentAnswer_ != match_) return;
      if (state_ == State::Waiting) return Begin();
      if (state_ == State::Offered) Show(State::Wanted, kWantedText, true);
      return;
    default:
      return;
  }
}

// Both have accepted: the room keeps its players and nothing of the last match, and the scene starts again.
void OnlineRematch::Begin() {
  state_ = State::Starting;
  LevelManager* levels = LevelManager::getInstance();
  if (!levels) return;
  const int32_t black = manager->playerColor == PuckColor::BLACK ? manager->player : manager->opponentPlayer;
  levels->onlineRematch = {match_ + 1, black};
  engine::Log::Info("rematch: both players accepted; match %d, begun by actor %d", match_ + 1, black);
  ClearOwnViews();
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::GAME_OVER);
  runtime().LoadScene(runtime().SceneName());
}

// Each device takes out what it owns (its striker, the pieces of the last shooter): only the owner may.
void OnlineRematch::ClearOwnViews() {
  auto& network = runtime().Service<net::NetworkSystem>();
  std::vector<engine::Object*> owned;
  for (const Puck& p : manager->pucks)
    if (engine::Object* piece = p.piece().Get(); piece && p.networkView && p.networkView->IsMine()) owned.push_back(piece);
  if (engine::Object* striker = manager->ownStriker()) owned.push_back(striker);
  for (engine::Object* o : owned) network.Destroy(o);
}

CARROM_PUBLISH(OnlineRematch, engine::Field("state", [](const Self& r) { return StateName(r.state_); }),
               engine::Field("match", &OnlineRematch::match_), engine::Field("beginner", &OnlineRematch::beginner_),
               engine::Field("status", [](const Self& r) {
                 return r.status && r.status->object()->activeSelf() ? r.status->text : std::string();
               }))

}  // namespace game
