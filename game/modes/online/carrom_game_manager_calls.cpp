// The remote calls of the online match on the match view: the judging device's effects as it sends them, and
// every handler with the check of who may send it.
#include <algorithm>
#include <utility>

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
#include "game/modes/online/online_board.h"
#include "game/board/puck_color.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/modes/online/effect_calls.h"
#include "game/modes/online/online_rematch.h"
#include "game/profile/audio_manager.h"
#include "game/profile/profile_keys.h"
#include "net/client/network_system.h"
#include "net/client/network_view.h"

namespace game {

namespace {
void PlaySound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}
}  // namespace

// The actor who sent the call being handled, as the match view reports it; the checks in
// RegisterCalls compare against it, so it is meaningful only while a handler runs.
int32_t CarromGameManager::Sender() const { return view_->Sender(); }

// Hands the verdict back unchanged, so a handler can test and report in one expression. A refused
// call leaves only a warning with its name and the sending actor, and the match state stays as it
// was.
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
  const auto waiting = [=, this](const char* call) {
    return inTurn([=, this] {
      return referee_.stage() == ShotReferee::Stage::Waiting ||
             referee_.Refuse(std::string(call) + " in the middle of the other player's turn");
    });
  };
  v.RegisterRpc<int32_t>(this, "BeginGame", [=, this](int32_t first) {
    // A rematch's beginner is known to both devices: the last match's Black.
    const int32_t beginner = first == 0 ? MasterActor() : client().IsMasterClient() ? opponentPlayer : client().LocalActor();
    const bool agreed = !rematch || rematch->beginner() == 0 || rematch->beginner() == beginner;
    if (Allowed(fromMaster() && (first == 0 || first == 1) && !IsGameStarted && agreed, "BeginGame")) BeginGame(first);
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
    const bool ok = inTurn([this] {
      if (!referee_.JudgementBegins()) return false;
      verdictCheck_.Begin(OpponentShotRecord(), opponentPlayer, player);
      sightPending_ = true;
      return true;
    });
    if (ok) HideWaitingMessage();
  });
  v.RegisterRpc<>(this, "HandleOwnerShip", [=, this] {
    if (Allowed(IsMaster() && fromShooter(), "HandleOwnerShip") && waiting("HandleOwnerShip")) HandleOwnerShip();
  });
  v.RegisterRpc<int32_t>(this, "UpdateLoader", [=, this](int32_t actor) {
    // Its turn has ended already on the master, whose hand-over may run before this arrives: the sender speaks
    // only for itself.
    if (Allowed(actor == Sender() && (actor == player || actor == opponentPlayer), "UpdateLoader") &&
        (!FromOpponent() || PeerTurnPasses()))
      UpdateLoader(actor);
  });
  RegisterEffectCalls(this, v, [this](const EffectCall& call) { EffectReceived(call, Sender()); });
  v.RegisterRpc<std::string, int32_t>(this, "ShowMessage", [this](const std::string& text, int32_t sender) {
    if (Allowed(sender == Sender(), "ShowMessage")) ShowMessage(text, sender);
  });
}

// ---------------------------------------------------------------- a verdict's calls, received

// Who may send a verdict's call, and of whom: the player on turn, of itself, or a credit of the other player.
bool CarromGameManager::SenderMay(const EffectCall& call, int32_t sender) const {
  if (sender != playingPlayer) return false;
  if (call.Is("OpponentScoredPoint")) return call.actor == Other(sender);
  if (call.Is("GameOver")) return call.actor == player || call.actor == opponentPlayer;
  if (call.Is("ShowFoulMessage") || call.Is("DestroyQueen") || call.Is("AnimatePuck")) return true;
  return call.actor == sender;
}

ShotRecord CarromGameManager::OpponentShotRecord() const {
  ShotRecord shot = RecordShot(opponentColor);
  shot.shooterScore = opponentScore;
  shot.otherScore = playerScore;
  shot.shooterPutQueen = opponentPutQueen;
  shot.testedFirst = Player::Shooter;
  return shot;
}

// The other player's calls pass the verdict check on their way to the match core; a place off the board, or a
// call that no verdict explains, is a dispute.
void CarromGameManager::EffectReceived(const EffectCall& call, int32_t sender) {
  if (!Allowed(SenderMay(call, sender), call.method)) return;
  if (sender == player) return ApplyCall(call);
  const bool placed = Checked([&] {
    return referee_.InVerdictTail(call.method) &&
           (OnlineBoard::OnBoard(call.at) || referee_.Refuse(call.Describe() + " off the board"));
  });
  if (!placed) return;
  const net::NetworkView* piece = runtime().Service<net::NetworkSystem>().FindView(call.view);
  const PuckColor* colour = piece ? piece->GetComponent<PuckColor>() : nullptr;
  for (const EffectCall& c : verdictCheck_.Offer(call, colour ? colour->suit : PuckColor::STRIKER_COLOR)) {
    if (c.Is("GameOver")) CompareSight();
    ApplyCall(c);
  }
  // Nothing follows a win; and no verdict has this many calls.
  constexpr size_t kMostHeld = 32;
  Checked([&] {
    return verdictCheck_.held() == 0 || (!call.Is("GameOver") && verdictCheck_.held() < kMostHeld) ||
           referee_.Refuse(call.Describe() + ": not the verdict of the shot (" + verdictCheck_.Describe() + ")");
  });
}

bool CarromGameManager::OpponentVerdictEnds(Effect::Kind ending) {
  if (verdictCheck_.Complete(ending)) {
    CompareSight();
    return true;
  }
  return
         referee_.Refuse(std::string(ending == Effect::Kind::ShootAgain ? "another shot that the verdict did not give"
                                                                        : "the turn passed before the verdict was whole") +
                         " (" + verdictCheck_.Describe() + ")");
}

// Every device, the judging one too, carries a verdict out here, call by call, through the match core.
void CarromGameManager::ApplyCall(const EffectCall& c) {
  const bool left = IsLocal(c.actor);
  if (c.Is("ShowFoulMessage")) {
    ApplyFoul(c.text);
  } else if (c.Is("AnimatePuck")) {
    const net::NetworkView* piece = runtime().Service<net::NetworkSystem>().FindView(c.view);
    if (piece) ApplyReturn(*piece->object(), c.at);
  } else if (c.Is("PlayerScoredPoint") || c.Is("OpponentScoredPoint")) {
    SetScore(c.actor, c.score);
    ApplyCredit(nullptr, static_cast<PuckColor::Color>(c.colour), c.at, left, c.score);
  } else if (c.Is("AnimateQueenPuck")) {
    PutQueen(c.actor) = true;
    ApplyQueenTaken(c.at, left);
  } else if (c.Is("PlayerLostPoint")) {
    SetScore(c.actor, c.score);
    ApplyLostPoint(left, c.score);
  } else if (c.Is("QueenNotAcquired")) {
    PutQueen(c.actor) = false;
    ApplyQueenBack(left, kRedNotRecovered);
  } else if (c.Is("DestroyQueen")) {
    DropQueenCopy();
  } else if (c.Is("QueenAcquired")) {
    queenAcquired = true;
    PutQueen(c.actor) = false;
    if (left) keys::kGems.Set(keys::kGems.Get() + 1);
    AnimateGem(c.actor);
    ApplyQueenCovered(left, kRedRecovered);
  } else if (c.Is("GameOver")) {
    GameOver(c.actor);
  }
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
  seenPocketed_.clear();
  return Checked([=, this] {
    return shooter == playingPlayer ? referee_.ShotStarts() : referee_.Refuse("MoveStriker off turn");
  });
}

void CarromGameManager::CompareSight() {
  if (!std::exchange(sightPending_, false)) return;
  std::vector<PuckColor::Color> seen = seenPocketed_, claimed = verdictCheck_.Claimed();
  seenPocketed_.clear();
  std::sort(seen.begin(), seen.end());
  std::sort(claimed.begin(), claimed.end());
  if (seen == claimed) return;
  ++sightDisagreements_;
  engine::Log::Info("CarromGameManager: this device saw %zu pocketed in the other player's shot, which claims %zu",
                    seen.size(), claimed.size());
}
bool CarromGameManager::PeerShootsAgain() {
  return Checked([this] {
    return referee_.stage() != ShotReferee::Stage::Judging ? referee_.ShootsAgain()
                                                            : OpponentVerdictEnds(Effect::Kind::ShootAgain) && referee_.ShootsAgain();
  });
}
bool CarromGameManager::PeerTurnPasses() {
  return Checked([this] {
    return referee_.stage() != ShotReferee::Stage::Judging ? referee_.TurnPasses()
                                                            : OpponentVerdictEnds(Effect::Kind::PassTurn) && referee_.TurnPasses();
  });
}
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
  if (creator != client().LocalActor() && IsGameStarted) verdictCheck_.Created(puck.networkView->viewId, puck.puckcolor->suit);
  pucks.push_back(puck);
  return true;
}

// ---------------------------------------------------------------- the shooter's effects, sent

CallContext CarromGameManager::ContextOf(const engine::Object* piece) const {
  CallContext c{.shooter = player, .other = opponentPlayer};
  if (!piece) return c;
  if (auto* pieceView = piece->GetComponent<net::NetworkView>()) c.pieceView = pieceView->viewId;
  if (auto* color = piece->GetComponent<PuckColor>()) c.pieceColor = color->suit;
  c.pieceAt = piece->Position();
  c.spot = ReturnSpotFor(*piece);
  return c;
}

void CarromGameManager::SendEffect(const Effect& effect, const engine::Object* piece) {
  net::NetworkView* pieceView = piece ? piece->GetComponent<net::NetworkView>() : nullptr;
  for (const EffectCall& call : CallsOf(effect, ContextOf(piece))) Send(call, *view_, pieceView);
}

void CarromGameManager::ShowFoul(const char* detail) { SendEffect({.kind = Effect::Kind::ShowFoul, .text = detail}); }

void CarromGameManager::ReturnToCentre(engine::Object& piece) { SendEffect({.kind = Effect::Kind::ReturnToCentre}, &piece); }

// The piece leaves the pucks list before the network destroys it, so the list keeps no entry for a
// piece that is going away. The lookup compares object identity, not colour.
void CarromGameManager::Destroy(engine::Object& piece) {
  std::erase_if(pucks, [&piece](const Puck& p) { return p.piece().Get() == &piece; });
  runtime().Service<net::NetworkSystem>().Destroy(&piece);
}

void CarromGameManager::CreditPiece(engine::Object& piece, Player to, int score) {
  const Effect credit{.kind = Effect::Kind::CreditPiece, .to = to, .score = score};
  const CallContext context = ContextOf(&piece);
  Destroy(piece);
  for (const EffectCall& call : CallsOf(credit, context)) Send(call, *view_, nullptr);
}

void CarromGameManager::TakeQueenForCover(engine::Object& queen) {
  const CallContext context = ContextOf(&queen);
  Destroy(queen);
  for (const EffectCall& call : CallsOf({.kind = Effect::Kind::TakeQueenForCover}, context)) Send(call, *view_, nullptr);
}

engine::Object* CarromGameManager::CreatePiece(PuckColor::Color color, engine::Vec3 at) {
  const char* name = color == PuckColor::WHITE ? "White" : color == PuckColor::BLACK ? "Black" : "Red";
  return runtime().Service<net::NetworkSystem>().Instantiate(name, at, 0);
}

// The new piece goes out with the effect's own calls, its return to the centre first.
void CarromGameManager::AddPenaltyPiece(int shooterScore) {
  engine::Object* piece = CreatePiece(playerColor, PieceEntry());
  SendEffect({.kind = Effect::Kind::PenaltyPiece, .score = shooterScore}, piece);
}

void CarromGameManager::RespawnQueen(const char*) {
  SendEffect({.kind = Effect::Kind::RespawnQueen}, CreatePiece(PuckColor::RED, PieceEntry()));
}

void CarromGameManager::ShowQueenCovered(const char*) { SendEffect({.kind = Effect::Kind::QueenCovered}); }

void CarromGameManager::ShootAgain() {
  SynchPucks();
  StrikerRpc("MoveBackStriker", OwnHome());
  RoundBegin();
}

void CarromGameManager::EndMatch(Player winner) {
  // No turn passes after the last shot, yet the other device's board ends as this one's.
  SendCorrection();
  SendEffect({.kind = Effect::Kind::GameOver, .to = winner});
}

// ---------------------------------------------------------------- on both devices

void CarromGameManager::SetScore(int32_t actor, int score) { (IsLocal(actor) ? playerScore : opponentScore) = score; }

// The particles and the gem are optional templates, each added to the list only if it is set. The
// list goes to RemoveLater, which takes over the clean-up.
void CarromGameManager::AnimateGem(int32_t playerId) {
  const engine::Vec3 at = BoardPointOf(IsLocal(playerId) ? online.gemLeft : online.gemRight);
  std::vector<engine::ObjectRef> copies;
  if (gemParticleObject) copies.push_back(runtime().Instantiate(gemParticleObject, at)->Ref());
  // The second device looks at the board turned: its gem is turned with it, to stand upright on its screen.
  if (gem) copies.push_back(runtime().Instantiate(gem, {at.x, at.y, 0}, IsMaster() ? 0.0f : 180.0f)->Ref());
  StartCoroutine(RemoveLater(std::move(copies)));
  PlaySound(AudioManager::PLAY_GEM_AQUIRED);
}

// The list is taken by value so that the coroutine owns it during the wait; a reference to the
// caller's vector would be dead by then. An object may also have gone in the meantime, so each
// reference is resolved again before it is destroyed.
engine::Routine CarromGameManager::RemoveLater(std::vector<engine::ObjectRef> copies) {
  co_await engine::Seconds(kGemShownSeconds);
  for (const engine::ObjectRef& copy : copies)
    if (engine::Object* o = copy.Get()) runtime().Destroy(o);
}

// The text is set before the trigger, so the bubble opens with the new message. Text and animator
// are tested separately, as a scene may have one without the other.
void CarromGameManager::ShowMessage(const std::string& message, int32_t senderID) {
  PlaySound(AudioManager::PLAY_CHAT);
  const bool left = IsLocal(senderID);
  if (engine::Text* bubble = left ? online.leftChatText : online.rightChatText) bubble->text = message;
  if (engine::Animator* bubble = left ? online.chatAnimatorLeft : online.chatAnimatorRight) bubble->SetTrigger("chat");
}

}  // namespace game
