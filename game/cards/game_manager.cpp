#include "game/cards/game_manager.h"

#include <nlohmann/json.hpp>

#include "assets/asset_names.h"
#include "engine/core/published_fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager_new.h"
#include "game/cards/card_mover.h"
#include "game/profile/audio_manager.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

using cards::PlayOutcome;
using cards::Refusal;
using cards::Seat;
using Kind = PlayOutcome::Kind;
using engine::Seconds;

// Serves both as the flight time to the table and as the coroutines' wait for the card to land, so
// the two stay in step.
constexpr float kToTable = 0.5f;
constexpr float kTableScale = 0.8f;
constexpr float kComputerCardScale = 0.5f;  // its cards come out of the face-down hand this small
constexpr int kInFlightOrder = 300;
// Columns' x positions on screens at least twice as tall as wide.
constexpr std::array<float, cards::kSuitCount> kTallColumnsX = {-1.9f, -0.6f, 0.69f, 2.0f};

// The led suit's symbol in yellow, as the game's texts mark it up.
std::string Colored(std::string_view symbol) { return "<color=#ffff00ff>(" + std::string(symbol) + ")</color>"; }

// Accepts null, so callers can pass scene references that are not set.
void SetActive(engine::Object* o, bool active) {
  if (o) o->SetActive(active);
}

bool IsOpen(const engine::Object* o) { return o && o->activeInHierarchy(); }

void SetOrder(engine::Object* o, int order) {
  if (auto* sprite = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->order = order;
}

// Does nothing when the object, the spot or the mover is missing; the game state has already moved
// on and does not depend on the flight.
void MoveCard(engine::Object* o, engine::Object* spot, float scale, float seconds) {
  if (!o || !spot) return;
  if (auto* mover = o->GetComponent<CardMover>()) mover->MoveTo(spot->Position(), scale, seconds);
}

nlohmann::json CardNames(const cards::Hand& hand) {
  nlohmann::json out = nlohmann::json::array();
  for (int c : hand) out.push_back(cards::CardName(c));
  return out;
}

// No card becomes a JSON null rather than an empty name.
nlohmann::json OptionalCard(const std::optional<int>& card) {
  return card ? nlohmann::json(cards::CardName(*card)) : nlohmann::json();
}

}  // namespace

void GameManager::Awake() {
  pick_ = [](int n) { return engine::Random::Range(0, n); };
  keys::kShowHelp.Set(0);
  firstLaunch = keys::kFirstLaunch.Get() == 1;
  userTurnHelpShown = keys::kUserTurn.Get() != 1;
  hitHelpShown = keys::kHitHelp.Get() != 1;
  OpponentHitHelpShown = keys::kOpponentHitHelp.Get() != 1;
  keys::kFirstLaunch.Set(0);
  TOTAL_CARDS = engine::Random::Range(TOTAL_CARDS_LOW, TOTAL_CARDS_HIGH);
  RegisterMethod("showPushControl", [this] { showPushControl(); });
  RegisterMethod("computerRandomMove", [this] { computerRandomMove(); });
  RegisterMethod("showGameOverPanel", [this] { showGameOverPanel(); });
  RegisterMethod("showAd", [this] { showAd(); });
}

void GameManager::Start() {
  userSuitAvailablity = cards::kBelievesAll;
  if (AdsManager_new* ads = AdsManager_new::getInstance()) ads->showBannerAd();
  for (engine::Button* b : {endPanel.home, endPanel.replay})
    if (b) b->interactable = false;
  // The social-network picture is not served here: a player whose avatar is that picture sees the first avatar.
  const int avatar = keys::kAvatar.Get(keys::kAvatarDefault);
  const bool known = avatar >= 0 && avatar < static_cast<int>(assets::kAvatars.size());
  if (playerPicture) playerPicture->sprite = std::string(assets::kAvatars[known ? static_cast<size_t>(avatar) : 0]);
  const std::string name = keys::kName.Get();
  if (playerName) playerName->text = name.empty() ? "You" : name;
  if (engine::Screen::height() / engine::Screen::width() >= 2) {
    for (size_t s = 0; s < hand.columns.size(); ++s)
      if (engine::Object* column = hand.columns[s]) column->transform.localPosition.x = kTallColumnsX[s];
  }
  ShowHands();
  if (firstLaunch)
    SetActive(hints.first, true);
  else
    AddCard();
}

void GameManager::Update() {
  // The back key opens the quit dialog, or closes it when it is open.
  if (engine::Input::BackPressed()) IsOpen(quitDialog) ? CancelQuit() : showQuitDialog();
  if (!engine::Input::GetMouseButtonDown()) return;
  if (auto* ui = runtime().FindService<engine::UiSystem>(); ui && ui->IsPointerOverUi()) return;
  const engine::Vec2 point = engine::Camera::ScreenToWorld(engine::Input::mousePosition());
  if (std::optional<int> card = hand.CardAt(point, usercards())) ChooseCard(*card);
}

// --- the deal and the first play

void GameManager::AddCard() {
  Sound(AudioManager::PLAY_ADD_CARD);
  // The whole deal is settled here; DealCards only shows it.
  game = cards::Deal(firstLaunch, TOTAL_CARDS, pick_);
  StartCoroutine(DealCards());
}

engine::Routine GameManager::DealCards() {
  busy_ = true;
  ShowHands();
  // The hand waits face up on the deck, under the hand's cards, the next card to fly on top; it is laid out one
  // card at a time.
  const cards::Hand dealt = usercards();
  int order = static_cast<int>(dealt.size());
  for (int card : dealt) {
    engine::Object* o = SpawnCard(card, deck ? deck->Position() : engine::Vec3{}, HandView::kCardScale);
    SetOrder(o, order--);
    hand.Add(card, o);
  }
  for (int card : dealt) {
    hand.LayOne(card, usercards(), 0.25f);
    co_await Seconds(0.05);
  }
  if (auto* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::PLAY_ADD_CARD);
  co_await Seconds(0.25);
  busy_ = false;
  StartGame();
}

void GameManager::StartGame() {
  // Deal gave the player the ace on a first launch, so the turn is certain. The hints lead on from
  // yourCards to ace, and closing that one selects the card.
  if (firstLaunch) {
    turnOne = true;
    showPushControl();
    SetActive(hints.yourCards, true);
    return;
  }
  Flash(kNotDistributed);
  if (cards::Holds(usercards(), cards::kAceOfSpades)) {
    turnOne = true;
    // The ace is the one card allowed here, so it is selected in advance and the player just has
    // to press deal.
    hand.Select(cards::kAceOfSpades, usercards());
    showPushControl();
  } else {
    // The computer holds the ace, and ComputerMove plays it because firstPlay is still set.
    computerRandomMove();
  }
}

void GameManager::showPushControl() {
  playerTurn = true;
  SetActive(glow, true);
  SetActive(dealButton, true);
  Sound(AudioManager::PLAY_PLAYER_TURN);
  // No suit is passed when the player leads or cannot follow, as no suit is binding then.
  hand.Tint(cards::SuitToFollow(game, Seat::User), enabledColor, disabledColor);
}

// --- the player's move

void GameManager::ChooseCard(int card) {
  if (busy_ || !playerTurn || AnyBlockingPanelOpen()) return;
  // Checked at selection, so the player learns of a forbidden card before pressing deal.
  const Refusal refusal = cards::CheckPlay(game, Seat::User, card);
  if (refusal == Refusal::MustFollowSuit || refusal == Refusal::AceOfSpadesLeads) {
    ShowRefusal(refusal);
    return;
  }
  // The remaining refusals are ignored without a message.
  if (refusal != Refusal::None) return;
  hand.Select(card, usercards());
  Sound(AudioManager::PLAY_PLACE_CARD);
}

void GameManager::pushUserCard() {
  if (busy_ || !playerTurn || AnyBlockingPanelOpen()) return;
  const std::optional<int> card = hand.selected();
  if (!card) {
    std::optional<cards::Suit> follow = cards::SuitToFollow(game, Seat::User);
    Flash(follow ? "Choose a " + std::string(cards::SuitName(*follow)) + " card and press 'deal'" : kChooseBeforeDeal);
    return;
  }
  const PlayOutcome outcome = cards::Play(game, Seat::User, *card);
  if (outcome.kind == Kind::Refused) {
    ShowRefusal(outcome.refusal);
    return;
  }
  playerTurn = false;
  userTurn = false;
  turnOne = false;
  for (engine::Object* panel : {hints.yourCards, hints.ace, hints.dealButton}) SetActive(panel, false);
  SetActive(glow, false);
  SetActive(dealButton, false);
  hand.Tint(std::nullopt, enabledColor, disabledColor);
  engine::Object* played = hand.Release(*card);
  hand.Lay(usercards(), 0.2f);
  ShowHands();
  lastUserCard = *card;
  SetOrder(played, kInFlightOrder);
  MoveCard(played, userTableSpot, kTableScale, kToTable);
  Sound(AudioManager::PLAY_PLACE_CARD);
  userOnTable_ = played->Ref();
  if (outcome.kind == Kind::Led) thrownCard = userOnTable_;
  busy_ = true;
  StartCoroutine(AfterUserCard(outcome));
}

// The outcome is taken by value because the coroutine resumes after pushUserCard has returned.
engine::Routine GameManager::AfterUserCard(PlayOutcome outcome) {
  co_await Seconds(kToTable);
  if (outcome.kind == Kind::Led)
    co_await ComputerAnswers();
  else
    co_await ResolveUserAnswer(outcome);
}

// The player led: the computer follows, or sends both cards back.
engine::Routine GameManager::ComputerAnswers() {
  const PlayOutcome out = PlayComputerCard();
  const engine::ObjectRef userCard = userOnTable_, computerCard = computerOnTable_;
  co_await Seconds(kToTable);
  ClearTable();
  if (out.kind == Kind::TakeBack) {
    Sound(AudioManager::PLAY_HIT_CARD);
    hand.Add(out.led, userCard.Get());
    hand.Add(out.answer, computerCard.Get());
    hand.Lay(usercards(), 1.0f);
    ShowHands();
    hittingUser = true;
    co_await Seconds(1.0);
    if (GameOverIfEnded()) co_return;
    co_await Seconds(0.25);
    busy_ = false;
    if (!OpponentHitHelpShown) {
      OpponentHitHelpShown = true;
      keys::kOpponentHitHelp.Set(0);
      SetActive(hints.opponentHit, true);
    } else {
      showPushControl();
    }
    co_return;
  }
  StartCoroutine(ClearTrick(userCard, computerCard));
  if (GameOverIfEnded()) co_return;
  co_await Seconds(1.7);
  if (out.taker == Seat::Computer)
    Invoke("computerRandomMove", 1.6f);
  else
    UserLeadsNext();
}

// The computer led and the player answered.
engine::Routine GameManager::ResolveUserAnswer(PlayOutcome outcome) {
  cards::ObserveTrick(outcome, userSuitAvailablity);
  const engine::ObjectRef userCard = userOnTable_, computerCard = computerOnTable_;
  ClearTable();
  if (outcome.kind == Kind::TakeBack) {
    Sound(AudioManager::PLAY_HIT_CARD);
    hittingUser = false;
    for (engine::ObjectRef ref : {computerCard, userCard}) MoveCard(ref.Get(), computerStart, kComputerCardScale, 2.0f);
    co_await Seconds(2.1);
    for (engine::ObjectRef ref : {computerCard, userCard})
      if (engine::Object* o = ref.Get()) runtime().Destroy(o);
    ShowHands();
    if (GameOverIfEnded()) co_return;
    co_await Seconds(0.1);
    computerRandomMove();
    co_return;
  }
  StartCoroutine(ClearTrick(userCard, computerCard));
  if (GameOverIfEnded()) co_return;
  co_await Seconds(1.6);
  if (outcome.taker == Seat::User)
    UserLeadsNext();
  else
    computerRandomMove();
}

// The references come by value because ClearTable has already emptied the members, and Get is
// checked again after the waits in case an object has gone.
engine::Routine GameManager::ClearTrick(engine::ObjectRef userCard, engine::ObjectRef computerCard) {
  co_await Seconds(1.0);
  for (engine::ObjectRef ref : {userCard, computerCard}) MoveCard(ref.Get(), offTable, kTableScale, 0.6f);
  co_await Seconds(2.0);
  for (engine::ObjectRef ref : {userCard, computerCard})
    if (engine::Object* o = ref.Get()) runtime().Destroy(o);
}

void GameManager::UserLeadsNext() {
  // playerTurn is still false here, so clearing busy_ does not let the player act while the hint
  // is open; showPushControl does that.
  busy_ = false;
  if (!userTurnHelpShown) {
    userTurnHelpShown = true;
    keys::kUserTurn.Set(0);
    SetActive(hints.userTurn, true);
    return;
  }
  showPushControl();
}

// --- the computer's lead

void GameManager::computerRandomMove() {
  busy_ = true;
  // Stays true from the computer's lead until pushUserCard accepts the player's answer.
  userTurn = true;
  StartCoroutine(ComputerLeads());
}

engine::Routine GameManager::ComputerLeads() {
  PlayComputerCard();
  co_await Seconds(kToTable);
  busy_ = false;
  // The led card is still on the table, since the player cannot answer before showPushControl.
  // Lacking its suit means whatever card is played becomes a take-back, which the hint explains
  // once.
  if (!cards::HoldsSuit(usercards(), cards::SuitOf(*game.ledCard)) && !hitHelpShown) {
    hitHelpShown = true;
    keys::kHitHelp.Set(0);
    SetActive(hints.hit, true);
    co_return;
  }
  showPushControl();
}

PlayOutcome GameManager::PlayComputerCard() {
  const int card = cards::ComputerMove(game, userSuitAvailablity, pick_);
  const PlayOutcome out = cards::Play(game, Seat::Computer, card);
  engine::Object* o = SpawnCard(card, computerStart ? computerStart->Position() : engine::Vec3{}, kComputerCardScale);
  SetOrder(o, kInFlightOrder);
  MoveCard(o, computerTableSpot, kTableScale, kToTable);
  Sound(AudioManager::PLAY_PLACE_CARD);
  computerOnTable_ = o->Ref();
  if (out.kind == Kind::Led) thrownCard = computerOnTable_;
  lastCompCard = card;
  ShowHands();
  return out;
}

// --- the end

bool GameManager::GameOverIfEnded() {
  // Callers ask this after a trick is settled and stop when it returns true. It must not be called
  // again after that, as each call with a winner adds the coins and points anew.
  if (!game.winner) return false;
  busy_ = false;
  playerTurn = false;
  SetActive(glow, false);
  SetActive(dealButton, false);
  if (*game.winner == Seat::User) {
    SetActive(winPanel, true);
    Sound(AudioManager::PLAY_WIN);
    Sound(AudioManager::GAME_OVER);
    keys::kCoins.Set(keys::kCoins.Get() + WIN_COINS);
  }
  // Either way the level manager is given its match award, and the end panel names what was credited.
  LeaderBoardManager* board = LeaderBoardManager::getInstance();
  // Kept in a member because the end panel shows it later; without a board the award is 0.
  awardedXp_ = board ? board->WIN_MATCH_XP : 0;
  if (board) board->UpdatePlayerPoints(awardedXp_);
  if (*game.winner == Seat::User) {
    // A win leaves the win panel up for two seconds first, while a loss goes straight to the end
    // panel.
    Invoke("showGameOverPanel", 2);
  } else {
    showGameOverPanel();
    Sound(AudioManager::PLAY_LOSE);
  }
  return true;
}

void GameManager::showGameOverPanel() {
  const bool won = game.winner == Seat::User;
  SetActive(winPanel, false);
  SetActive(endPanel.panel, true);
  if (endPanel.title) endPanel.title->text = won ? "YOU WON" : "YOU LOST";
  if (endPanel.name && playerName) endPanel.name->text = playerName->text;
  if (endPanel.picture && playerPicture) endPanel.picture->sprite = playerPicture->sprite;
  if (endPanel.coins) endPanel.coins->text = won ? "250 coins" : "0 coins";
  if (endPanel.xp) endPanel.xp->text = std::to_string(awardedXp_) + " XP";
  SetActive(endPanel.trophy, won);
  Invoke("showAd", 1);
}

// A second after the end panel: its buttons answer, and an interstitial is shown over it.
void GameManager::showAd() {
  for (engine::Button* b : {endPanel.home, endPanel.replay})
    if (b) b->interactable = true;
  if (AdsManager_new* ads = AdsManager_new::getInstance()) ads->ShowInterstitial();
}

// --- hint panels and buttons

void GameManager::NextButtonHelpClicked() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(hints.first, false);
  SetActive(hints.card, true);
}

void GameManager::BeginClicked() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(hints.card, false);
  // The first-launch deal starts here, after both opening hints are closed.
  AddCard();
}

void GameManager::OKCardHelpClick() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(hints.yourCards, false);
  SetActive(hints.ace, true);
}

void GameManager::OKCardAceHelpClick() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(hints.ace, false);
  // Selects the ace for the player, so the next hint can point straight to the deal button.
  hand.Select(cards::kAceOfSpades, usercards());
  SetActive(hints.dealButton, true);
}

void GameManager::OKDealButtonHelpClicked() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(hints.dealButton, false);
}

void GameManager::UserTurnOkClicked() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(hints.userTurn, false);
  // Opens the turn that UserLeadsNext held back for this hint.
  showPushControl();
}

void GameManager::HitHelpOkClicked() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(hints.hit, false);
  // Opens the turn that ComputerLeads held back; the player then answers with a card of any suit.
  showPushControl();
}

void GameManager::OpponentHitClicked() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(hints.opponentHit, false);
  // Opens the turn that ComputerAnswers held back; the player leads again after picking up both
  // cards.
  showPushControl();
}

void GameManager::showQuitDialog() {
  Sound(AudioManager::PLAY_CLICK);
  // The open dialog blocks the player's moves through AnyBlockingPanelOpen, but running coroutines
  // carry on behind it.
  SetActive(quitDialog, true);
}

void GameManager::CancelQuit() {
  Sound(AudioManager::PLAY_CLICK);
  SetActive(quitDialog, false);
}

void GameManager::GoBackToMenu() {
  Sound(AudioManager::PLAY_CLICK);
  runtime().LoadScene("menu");
}

void GameManager::ReplayClicked() {
  Sound(AudioManager::PLAY_CLICK);
  runtime().LoadScene("offline");
}

// --- helpers

std::optional<engine::Vec2> GameManager::TouchPointOf(int card) const {
  // The rules hold the dealt cards before DealCards has made their objects, so both are checked.
  if (!cards::Holds(usercards(), card) || !hand.ObjectOf(card)) return std::nullopt;
  return hand.TouchPointOf(card, usercards());
}

engine::Object* GameManager::SpawnCard(int card, engine::Vec3 at, float scale) {
  // Here cards is the member indexed by card number, while cards:: still names the namespace.
  engine::Object* o = runtime().Instantiate(cards[static_cast<size_t>(card)], at);
  o->transform.localScale = {scale, scale, 1};
  return o;
}

// Drops the references only; the objects stay in the scene, so callers copy the references first
// if they still need them.
void GameManager::ClearTable() {
  thrownCard = {};
  userOnTable_ = {};
  computerOnTable_ = {};
}

void GameManager::ShowRefusal(Refusal refusal) {
  if (refusal == Refusal::AceOfSpadesLeads) {
    Flash("Choose the Ace of Spades " + Colored(cards::SuitSymbol(cards::Suit::SPADE)) + " and press 'DEAL'");
    return;
  }
  // The message names the led suit, so with no card on the table there is nothing to say.
  if (!game.ledCard) return;
  const cards::Suit led = cards::SuitOf(*game.ledCard);
  Flash("Choose a " + std::string(cards::SuitName(led)) + " " + Colored(cards::SuitSymbol(led)) +
        " card and press 'DEAL'");
}

void GameManager::Flash(const std::string& text) {
  if (messageText) messageText->text = text;
  if (message) message->SetTrigger("show");
}

void GameManager::ShowHands() {
  const size_t held = comcards().size();
  const size_t backs = defaultCards.size();
  for (size_t i = 0; i < backs; ++i) SetActive(defaultCards[i], held >= backs || i >= backs - held);
  if (game.totalCards == 0) return;  // nothing dealt yet
  auto count = [](size_t n) { return std::to_string(n) + (n == 1 ? " card" : " cards"); };
  if (computerCount) computerCount->text = count(held);
  if (playerCount) playerCount->text = count(usercards().size());
}

bool GameManager::AnyBlockingPanelOpen() const {
  // The deal button hint is left out on purpose of play: it stays open while the player presses
  // deal, and pushUserCard closes it.
  for (const engine::Object* panel :
       {hints.yourCards, hints.ace, hints.hit, hints.opponentHit, endPanel.panel, quitDialog})
    if (IsOpen(panel)) return true;
  return false;
}

void GameManager::Sound(std::string_view id) const {
  // Without an audio manager the game goes on silently.
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}

CARROM_PUBLISH(GameManager, CARROM_FIELD(TOTAL_CARDS),
               engine::Field("usercards", [](const Self& m) { return CardNames(m.usercards()); }),
               engine::Field("comcards", [](const Self& m) { return CardNames(m.comcards()); }),
               engine::Field("outOfPlay", [](const Self& m) { return m.game.outOfPlay.size(); }),
               engine::Field("thrownCard", [](const Self& m) { return OptionalCard(m.game.ledCard); }),
               engine::Field("lastUserCard", [](const Self& m) { return OptionalCard(m.lastUserCard); }),
               engine::Field("lastCompCard", [](const Self& m) { return OptionalCard(m.lastCompCard); }),
               engine::Field("selectedCard", [](const Self& m) { return OptionalCard(m.hand.selected()); }),
               CARROM_FIELD(playerTurn), CARROM_FIELD(turnOne), CARROM_FIELD(userTurn), CARROM_FIELD(hittingUser),
               CARROM_FIELD(firstLaunch), CARROM_FIELD(userTurnHelpShown), CARROM_FIELD(hitHelpShown),
               CARROM_FIELD(OpponentHitHelpShown),
               engine::Field("userSuitAvailablity",
                             [](const Self& m) {
                               nlohmann::json belief;
                               for (cards::Suit s : cards::kSuits)
                                 belief[std::string(cards::SuitEnumName(s))] =
                                     m.userSuitAvailablity[static_cast<size_t>(s)];
                               return belief;
                             }),
               engine::Field("busy", &GameManager::busy_),
               engine::Field("winner", [](const Self& m) {
                 // Published as null until a winner is set, so a running match differs from either
                 // result.
                 return m.game.winner ? nlohmann::json(*m.game.winner == Seat::User ? "user" : "computer")
                                      : nlohmann::json();
               }))

}  // namespace game
