// The remote calls of the online match on the match view: the judging device's effects as it sends them, and
// every handler with the check of who may send it.
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/puck_animator.h"
#include "game/board/striker_mover.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/board/online_board.h"
#include "game/board/puck_color.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/profile/audio_manager.h"
#include "game/profile/profile_keys.h"
#include "net/client/network_system.h"
#include "net/client/network_view.h"

namespace game {

namespace {
void PlaySound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}
const char* TemplateOf(PuckColor::Color color) {
  return color == PuckColor::WHITE ? "White" : color == PuckColor::BLACK ? "Black" : "Red";
}
}  // namespace

int32_t CarromGameManager::Sender() const { return view_->Sender(); }

bool CarromGameManager::Allowed(bool ok, const char* call) const {
  if (!ok) engine::Log::Warn("%s from actor %d: not allowed from that sender, ignored", call, Sender());
  return ok;
}

void CarromGameManager::RegisterCalls() {
  if (!view_) {
    engine::Log::Error("CarromGameManager: no match view");
    return;
  }
  net::NetworkView& v = *view_;
  const auto fromMaster = [this] { return Sender() == MasterActor(); };
  const auto fromShooter = [this] { return Sender() == playingPlayer; };
  // The other player's call at this point of its turn (the device's own calls need no check).
  const auto inTurn = [this](auto ask) { return !FromOpponent() || Checked(ask); };
  const auto inJudgement = [=, this](const char* call) {
    return inTurn([=, this] { return referee_.InJudgement(call); });
  };
  const auto waiting = [=, this](const char* call) {
    return inTurn([=, this] {
      return referee_.stage() == ShotReferee::Stage::Waiting ||
             referee_.Refuse(std::string(call) + " in the middle of the other player's turn");
    });
  };
  v.RegisterRpc<int32_t>(this, "BeginGame", [=, this](int32_t first) {
    if (Allowed(fromMaster() && (first == 0 || first == 1) && !IsGameStarted, "BeginGame")) BeginGame(first);
  });
  v.RegisterRpc<>(this, "PlayerTurn", [=, this] {
    if (Allowed(fromMaster() && !isGameOver, "PlayerTurn") && waiting("PlayerTurn")) PlayerTurn();
  });
  v.RegisterRpc<>(this, "BeginNewRound", [=, this] {
    const bool ok = inTurn([this] {
      return Sender() == playingPlayer ? referee_.TurnBegins() : referee_.Refuse("BeginNewRound off turn");
    });
    if (ok) BeginNewRound();
  });
  v.RegisterRpc<>(this, "HideWaitingMessage", [=, this] {
    if (inTurn([this] { return referee_.JudgementBegins(); })) HideWaitingMessage();
  });
  v.RegisterRpc<>(this, "HandleOwnerShip", [=, this] {
    if (Allowed(IsMaster() && fromShooter(), "HandleOwnerShip") && waiting("HandleOwnerShip")) HandleOwnerShip();
  });
  v.RegisterRpc<int32_t>(this, "UpdateLoader", [=, this](int32_t actor) {
    // Its turn has ended already on the master, whose hand-over may run before this arrives: the sender speaks
    // only for itself.
    if (Allowed(actor == Sender() && (actor == player || actor == opponentPlayer), "UpdateLoader") &&
        inTurn([this] { return referee_.TurnPasses(); }))
      UpdateLoader(actor);
  });
  v.RegisterRpc<int32_t, int32_t, engine::Vec3, int32_t>(
      this, "PlayerScoredPoint", [=, this](int32_t actor, int32_t score, engine::Vec3 at, int32_t colour) {
        if (Allowed(fromShooter() && actor == Sender(), "PlayerScoredPoint") && inJudgement("PlayerScoredPoint") &&
            inTurn([=, this] { return CreditAllowed(actor, score, at, colour); }))
          ScoredPoint(actor, score, at, colour);
      });
  v.RegisterRpc<int32_t, int32_t, engine::Vec3, int32_t>(
      this, "OpponentScoredPoint", [=, this](int32_t actor, int32_t score, engine::Vec3 at, int32_t colour) {
        if (Allowed(fromShooter() && actor == Other(Sender()), "OpponentScoredPoint") &&
            inJudgement("OpponentScoredPoint") && inTurn([=, this] { return CreditAllowed(actor, score, at, colour); }))
          ScoredPoint(actor, score, at, colour);
      });
  v.RegisterRpc<int32_t, int32_t>(this, "PlayerLostPoint", [=, this](int32_t actor, int32_t score) {
    if (Allowed(fromShooter() && actor == Sender(), "PlayerLostPoint") && inJudgement("PlayerLostPoint") &&
        inTurn([=, this] {
          return score == opponentScore - 1 || referee_.Refuse("a lost point to " + std::to_string(score));
        }))
      LostPoint(actor, score);
  });
  v.RegisterRpc<int32_t, engine::Vec3>(this, "AnimateQueenPuck", [=, this](int32_t actor, engine::Vec3 at) {
    if (Allowed(fromShooter() && actor == Sender() && OnlineBoard::OnBoard(at), "AnimateQueenPuck") &&
        inJudgement("AnimateQueenPuck"))
      AnimateQueenPuck(actor, at);
  });
  v.RegisterRpc<int32_t>(this, "QueenAcquired", [=, this](int32_t actor) {
    if (Allowed(fromShooter() && actor == Sender(), "QueenAcquired") && inJudgement("QueenAcquired")) QueenAcquired(actor);
  });
  v.RegisterRpc<int32_t>(this, "QueenNotAcquired", [=, this](int32_t actor) {
    if (Allowed(fromShooter() && actor == Sender(), "QueenNotAcquired") && inJudgement("QueenNotAcquired"))
      QueenNotAcquired(actor);
  });
  v.RegisterRpc<>(this, "DestroyQueen", [=, this] {
    if (Allowed(fromShooter(), "DestroyQueen") && inJudgement("DestroyQueen")) DestroyQueen();
  });
  v.RegisterRpc<std::string>(this, "ShowFoulMessage", [=, this](const std::string& text) {
    if (Allowed(fromShooter(), "ShowFoulMessage") && inJudgement("ShowFoulMessage")) ShowFoulMessage(text);
  });
  v.RegisterRpc<int32_t>(this, "GameOver", [=, this](int32_t winner) {
    if (Allowed(fromShooter() && (winner == player || winner == opponentPlayer), "GameOver") &&
        inTurn([=, this] {
          const int score = IsLocal(winner) ? playerScore : opponentScore;
          return score < winscore ? referee_.Refuse("GameOver at a score of " + std::to_string(score))
                                  : referee_.MatchEnds();
        }))
      GameOver(winner);
  });
  v.RegisterRpc<std::string, int32_t>(this, "ShowMessage", [this](const std::string& text, int32_t sender) {
    if (Allowed(sender == Sender(), "ShowMessage")) ShowMessage(text, sender);
  });
}

// A credit moves the credited player's score up by one, for a piece of that player's colour.
bool CarromGameManager::CreditAllowed(int32_t actor, int score, engine::Vec3 at, int32_t colour) {
  const int before = IsLocal(actor) ? playerScore : opponentScore;
  const PuckColor::Color own = IsLocal(actor) ? playerColor : opponentColor;
  if (colour == own && score == before + 1 && OnlineBoard::OnBoard(at)) return true;
  return referee_.Refuse("a credit of colour " + std::to_string(colour) + " from " + std::to_string(before) + " to " +
                         std::to_string(score));
}

// ---------------------------------------------------------------- the other player's turn, as this device sees it

template <class Ask>
bool CarromGameManager::Checked(Ask ask) {
  if (isGameOver) return false;
  if (ask()) return true;
  if (!IsGameStarted) return false;
  engine::Log::Error("CarromGameManager: the other device sent what no verdict gives (%s); the match ends in this "
                     "player's favour",
                     referee_.lastDispute().c_str());
  client().SetPlayerProperties({{"dispute", net::Value(int32_t{referee_.disputes()})}});
  GameOver(player);
  return false;
}

bool CarromGameManager::PeerShotStarts(int32_t shooter) {
  return Checked([=, this] {
    return shooter == playingPlayer ? referee_.ShotStarts() : referee_.Refuse("MoveStriker off turn");
  });
}
bool CarromGameManager::PeerShootsAgain() { return Checked([this] { return referee_.ShootsAgain(); }); }
bool CarromGameManager::PeerTurnPasses() { return Checked([this] { return referee_.TurnPasses(); }); }
bool CarromGameManager::PeerMovesPieces(const char* call) {
  return Checked([=, this] { return referee_.InVerdictTail(call); });
}
bool CarromGameManager::PeerStrikerMayRest() {
  return Checked([this] {
    return referee_.stage() != ShotReferee::Stage::InFlight || referee_.Refuse("the striker set to rest in flight");
  });
}

void CarromGameManager::BeginWaitForOpponent() {
  referee_.ShotRests();
  Invoke("WaitingForOpponent", 2 * OPPONENT_WAITING_TIME);
}

int CarromGameManager::DisputesOfOpponent() const {
  auto it = client().Players().find(opponentPlayer);
  if (it == client().Players().end()) return 0;
  auto p = it->second.properties.find("dispute");
  const int32_t* n = p == it->second.properties.end() ? nullptr : p->second.Get<int32_t>();
  return n ? *n : 0;
}

// The master lays the board out before the begin; later only the player on turn adds a piece (a penalty piece,
// the queen put back), while its verdict is being carried out.
bool CarromGameManager::AddPuck(const Puck& puck) {
  const int32_t creator = puck.networkView->CreatorActor();
  const bool layout = creator == MasterActor() && !IsGameStarted && pucks.size() < puckPositions.size();
  const bool verdict = creator == playingPlayer && IsGameStarted &&
                       (creator == client().LocalActor() || referee_.stage() == ShotReferee::Stage::Judging);
  if (!layout && !verdict) return false;
  pucks.push_back(puck);
  return true;
}

// ---------------------------------------------------------------- the shooter's effects

void CarromGameManager::ShowFoul(const char* detail) {
  view_->Rpc("ShowFoulMessage", net::Target::All, std::string(detail));
}

void CarromGameManager::ReturnToCentre(engine::Object& piece) {
  if (auto* pieceView = piece.GetComponent<net::NetworkView>())
    pieceView->Rpc("AnimatePuck", net::Target::All, ReturnSpotFor(piece));
}

void CarromGameManager::Destroy(engine::Object& piece) {
  std::erase_if(pucks, [&piece](const Puck& p) { return p.piece().Get() == &piece; });
  runtime().Service<net::NetworkSystem>().Destroy(&piece);
}

void CarromGameManager::CreditPiece(engine::Object& piece, Player to, int score) {
  const int32_t actor = to == Player::Shooter ? player : opponentPlayer;
  auto* color = piece.GetComponent<PuckColor>();
  const int32_t colour = color ? color->suit : PuckColor::WHITE;
  const engine::Vec3 at = piece.Position();
  SetScore(actor, score);
  Destroy(piece);
  view_->Rpc(to == Player::Shooter ? "PlayerScoredPoint" : "OpponentScoredPoint", net::Target::All, actor, score, at,
             colour);
}

void CarromGameManager::TakeQueenForCover(engine::Object& queen) {
  playerPutQueen = true;
  const engine::Vec3 at = queen.Position();
  Destroy(queen);
  view_->Rpc("AnimateQueenPuck", net::Target::All, player, at);
}

engine::Object* CarromGameManager::PutPieceOnBoard(const char* templateName) {
  StrikerMover* mover = ShootingMover();
  engine::Vec3 at = mover ? mover->object()->Position() : engine::Vec3{0, 0, 0};
  engine::Object* piece = runtime().Service<net::NetworkSystem>().Instantiate(templateName, at, 0);
  if (piece) ReturnToCentre(*piece);
  return piece;
}

void CarromGameManager::AddPenaltyPiece(int shooterScore) {
  SetScore(player, shooterScore);
  PutPieceOnBoard(TemplateOf(playerColor));
  view_->Rpc("PlayerLostPoint", net::Target::All, player, shooterScore);
}

void CarromGameManager::RespawnQueen(const char*) {
  playerPutQueen = false;
  PutPieceOnBoard("Red");
  view_->Rpc("QueenNotAcquired", net::Target::All, player);
  view_->Rpc("DestroyQueen", net::Target::All);
}

void CarromGameManager::ShowQueenCovered(const char*) {
  playerPutQueen = false;
  view_->Rpc("QueenAcquired", net::Target::All, player);
}

void CarromGameManager::ShootAgain() {
  SynchPucks();
  StrikerRpc("MoveBackStriker", OwnHome());
  RoundBegin();
}

void CarromGameManager::EndMatch(Player winner) {
  // No turn passes after the last shot, yet the other device's board ends as this one's.
  SendCorrection();
  view_->Rpc("GameOver", net::Target::All, winner == Player::Shooter ? player : opponentPlayer);
}

// ---------------------------------------------------------------- handlers on both devices

void CarromGameManager::SetScore(int32_t actor, int score) {
  (IsLocal(actor) ? playerScore : opponentScore) = score;
  hud.ShowScore(IsLocal(actor), score);
}

void CarromGameManager::ScoredPoint(int32_t actor, int score, engine::Vec3 position, int32_t colour) {
  // A copy flies from the pocket to the coin icon of the side that plays that colour.
  const bool white = colour == PuckColor::WHITE;
  const bool left = (white ? PuckColor::WHITE : PuckColor::BLACK) == playerColor;
  if (const engine::Template& copy = white ? whitePuck : blackPuck) {
    engine::Object* flying = runtime().Instantiate(copy, position);
    if (auto* collider = flying->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(false);
    engine::Image* icon = left ? hud.playerCoin : hud.opponentCoin;
    if (auto* animator = flying->GetComponent<PuckAnimator>())
      animator->AnimatePuckToScore(BoardPointOf(icon ? icon->object() : nullptr));
  }
  SetScore(actor, score);
  PlaySound(AudioManager::PLAY_POINT_SCORED);
}

void CarromGameManager::LostPoint(int32_t actor, int score) { SetScore(actor, score); }

void CarromGameManager::AnimateQueenPuck(int32_t actor, engine::Vec3 position) {
  if (!redPuckOffline) return;
  engine::Object* copy = runtime().Instantiate(redPuckOffline, position);
  queenPuck = copy->Ref();
  if (auto* animator = copy->GetComponent<PuckAnimator>())
    animator->AnimateQueen(BoardPointOf(hud.QueenSlot(IsLocal(actor))));
}

void CarromGameManager::QueenAcquired(int32_t actor) {
  queenAcquired = true;
  if (IsLocal(actor)) keys::kGems.Set(keys::kGems.Get() + 1);
  AnimateGem(actor);
  if (engine::Object* copy = queenPuck.Get()) {
    if (auto* sprite = copy->GetComponent<engine::SpriteRenderer>()) sprite->tint = engine::Color::White();
    hud.ShowQueenMessage(IsLocal(actor), kRedRecovered);
  }
}

void CarromGameManager::AnimateGem(int32_t playerId) {
  const engine::Vec3 at = BoardPointOf(IsLocal(playerId) ? online.gemLeft : online.gemRight);
  std::vector<engine::ObjectRef> copies;
  if (gemParticleObject) copies.push_back(runtime().Instantiate(gemParticleObject, at)->Ref());
  // The second device looks at the board turned: its gem is turned with it, to stand upright on its screen.
  if (gem) copies.push_back(runtime().Instantiate(gem, {at.x, at.y, 0}, IsMaster() ? 0.0f : 180.0f)->Ref());
  StartCoroutine(RemoveLater(std::move(copies)));
  PlaySound(AudioManager::PLAY_GEM_AQUIRED);
}

engine::Routine CarromGameManager::RemoveLater(std::vector<engine::ObjectRef> copies) {
  co_await engine::Seconds(kGemShownSeconds);
  for (const engine::ObjectRef& copy : copies)
    if (engine::Object* o = copy.Get()) runtime().Destroy(o);
}

void CarromGameManager::QueenNotAcquired(int32_t actor) {
  if (engine::Object* copy = queenPuck.Get()) {
    if (auto* sprite = copy->GetComponent<engine::SpriteRenderer>()) sprite->tint = engine::Color::White();
    hud.ShowQueenMessage(IsLocal(actor), kRedNotRecovered);
  }
}

void CarromGameManager::DestroyQueen() {
  if (engine::Object* copy = queenPuck.Get()) runtime().Destroy(copy);
  queenPuck = {};
}

void CarromGameManager::ShowMessage(const std::string& message, int32_t senderID) {
  PlaySound(AudioManager::PLAY_CHAT);
  const bool left = IsLocal(senderID);
  if (engine::Text* bubble = left ? online.leftChatText : online.rightChatText) bubble->text = message;
  if (engine::Animator* bubble = left ? online.chatAnimatorLeft : online.chatAnimatorRight) bubble->SetTrigger("chat");
}

}  // namespace game
