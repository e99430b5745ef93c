#pragma once
// GameManager: runs the card game scene ("offline"). It keeps the rules' state (cards::CardGame) and drives it:
// the first-time hint panels, the deal laid into the player's suit columns, the player's choice of a card (a
// card that breaks follow-suit is refused with a hint, never played) and the DEAL button, the computer's moves
// (computer_player.h), each trick's resolution with its glides and pauses, and the end panel with its buttons
// back to "menu" and replay. The scene sets the fields marked as scene values before the component awakens.
//
// Flow: hint panels (first launch only) -> AddCard (the deal) -> StartGame (the ace of spades leads) -> one
// trick after the other, each a lead and an answer, resolved as the rules say -> game over -> end panel.
// While a move's glides run nobody may choose a card; `playerTurn` is set only when the player may.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/template.h"
#include "engine/render/color.h"
#include "game/cards/card_game.h"
#include "game/cards/computer_player.h"
#include "game/cards/hand_view.h"

namespace engine {
class Animator;
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class GameManager : public engine::Component {
 public:
  CARROM_COMPONENT("GameManager")

  static constexpr int WIN_COINS = 250;
  static constexpr const char* kNotDistributed = "All cards are not distributed\n in a 2-player game";
  static constexpr const char* kChooseBeforeDeal = "Choose a card before pressing \u2018DEAL\u2019";

  // Hint panels, in the order a first launch meets them.
  struct Hints {
    engine::Object* first = nullptr;        // NextButtonHelpClicked
    engine::Object* card = nullptr;         // BeginClicked
    engine::Object* yourCards = nullptr;    // OKCardHelpClick
    engine::Object* ace = nullptr;          // OKCardAceHelpClick
    engine::Object* dealButton = nullptr;   // OKDealButtonHelpClicked
    engine::Object* userTurn = nullptr;     // UserTurnOkClicked
    engine::Object* hit = nullptr;          // HitHelpOkClicked
    engine::Object* opponentHit = nullptr;  // OpponentHitClicked
  };
  struct EndPanel {
    engine::Object* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Text* name = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* xp = nullptr;  // the XP the level manager was given for the game
    engine::Object* trophy = nullptr;
    engine::Button* home = nullptr;
    engine::Button* replay = nullptr;
  };

  // Scene values.
  int TOTAL_CARDS_LOW = cards::kTotalCardsLow;
  int TOTAL_CARDS_HIGH = cards::kTotalCardsHigh;
  std::array<engine::Template, cards::kDeckSize> cards;  // card i's picture, with a CardMover
  HandView hand;                                         // its columns, spades to diamonds
  std::vector<engine::Object*> defaultCards;             // the computer's face-down hand, left to right
  engine::Color enabledColor = engine::Color::White();
  engine::Color disabledColor{0.55f, 0.55f, 0.55f, 1};
  engine::Object* deck = nullptr;               // where the dealt cards come from
  engine::Object* computerStart = nullptr;      // where the computer's cards appear and where it takes tricks
  engine::Object* computerTableSpot = nullptr;  // where its played card lies
  engine::Object* userTableSpot = nullptr;      // where the player's played card lies
  engine::Object* offTable = nullptr;           // where a cleared trick slides to
  engine::Object* glow = nullptr;
  engine::Object* dealButton = nullptr;
  engine::Animator* message = nullptr;  // a flashing note, its text below
  engine::Text* messageText = nullptr;
  engine::Text* computerCount = nullptr;  // how many cards the computer holds
  engine::Text* playerCount = nullptr;    // how many the player holds
  engine::Image* playerPicture = nullptr;
  engine::Text* playerName = nullptr;
  engine::Object* winPanel = nullptr;  // the win banner and its effect
  engine::Object* quitDialog = nullptr;
  Hints hints;
  EndPanel endPanel;

  // State.
  int TOTAL_CARDS = 0;
  cards::CardGame game;  // usercards and comcards are its two hands
  cards::SuitBelief userSuitAvailablity = cards::kBelievesAll;
  engine::ObjectRef thrownCard;  // the card on the table to be answered
  std::optional<int> lastUserCard, lastCompCard;
  bool playerTurn = false;
  bool turnOne = false;
  bool userTurn = false;
  bool hittingUser = false;
  bool firstLaunch = true, userTurnHelpShown = true, hitHelpShown = true, OpponentHitHelpShown = true;

  const cards::Hand& usercards() const { return game.hand(cards::Seat::User); }
  const cards::Hand& comcards() const { return game.hand(cards::Seat::Computer); }

  // The flow.
  void AddCard();
  void StartGame();
  void showPushControl();
  void computerRandomMove();
  void showGameOverPanel();
  void showAd();

  // The player's touch on a card of the hand; refused cards show why.
  void ChooseCard(int card);
  // Buttons.
  void pushUserCard();
  void NextButtonHelpClicked();
  void BeginClicked();
  void OKCardHelpClick();
  void OKCardAceHelpClick();
  void OKDealButtonHelpClicked();
  void UserTurnOkClicked();
  void HitHelpOkClicked();
  void OpponentHitClicked();
  void showQuitDialog();
  void CancelQuit();
  void GoBackToMenu();
  void ReplayClicked();

  // A board point inside the visible part of a card of the player's hand; none when it is not there.
  std::optional<engine::Vec2> TouchPointOf(int card) const;
  bool busy() const { return busy_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  engine::Routine DealCards();
  engine::Routine AfterUserCard(cards::PlayOutcome outcome);
  engine::Routine ComputerAnswers();
  engine::Routine ResolveUserAnswer(cards::PlayOutcome outcome);
  engine::Routine TakeBackToUser(cards::PlayOutcome outcome);
  engine::Routine TakeBackToComputer(cards::PlayOutcome outcome);
  engine::Routine ClearTrick(engine::ObjectRef userCard, engine::ObjectRef computerCard);
  engine::Routine ComputerLeads();

  engine::Object* SpawnCard(int card, engine::Vec3 at, float scale);
  // Plays the computer's chosen card from its start spot onto the table.
  cards::PlayOutcome PlayComputerCard();
  // Both cards of the trick on the table leave the table: into the player's columns, off the table or to the
  // computer.
  void ClearTable();
  void UserLeadsNext();
  void Flash(const std::string& text);
  // The hint that names why a card may not be played now.
  void ShowRefusal(cards::Refusal refusal);
  void ShowHands();  // the computer's backs and both players' card counts
  bool AnyBlockingPanelOpen() const;
  bool GameOverIfEnded();
  void Sound(std::string_view id) const;

  engine::ObjectRef userOnTable_, computerOnTable_;  // the trick's cards on the table
  bool busy_ = false;                                // a move's glides and pauses are running
  cards::Pick pick_;
  int awardedXp_ = 0;
};

}  // namespace game
