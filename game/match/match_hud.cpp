#include "game/match/match_hud.h"

#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/match/game_over_animator.h"

namespace game {

namespace {
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}
void SetActive(engine::Object* o, bool active) {
  if (o) o->SetActive(active);
}
engine::Object* ObjectOf(engine::Component* c) { return c ? c->object() : nullptr; }
}  // namespace

void MatchHud::ShowPlayers(const std::string& left, const std::string& right) {
  if (playerCoin) playerCoin->sprite = whiteCoin;
  if (opponentCoin) opponentCoin->sprite = blackCoin;
  SetActive(ObjectOf(playerCoin), true);
  SetActive(ObjectOf(opponentCoin), true);
  SetText(playerNameView, left);
  SetText(opponentNameView, right);
}

void MatchHud::ShowScore(bool left, int score) { SetText(left ? leftScoreView : rightScoreView, std::to_string(score)); }

void MatchHud::ShowQueenMessage(bool left, const char* text) {
  SetText(left ? queenRecoverLeft : queenRecoverRight, text);
  // The text is set even when that side has no panel; a panel is switched on before its trigger is
  // set.
  if (engine::Animator* panel = left ? queenPuckAnimator : queenPuckAnimatorRight) {
    panel->object()->SetActive(true);
    panel->SetTrigger("show");
  }
}

void MatchHud::ShowFoulPanel() {
  if (!foulAnimator) return;
  foulAnimator->object()->SetActive(true);
  foulAnimator->SetTrigger("foul");
}

void MatchHud::MarkTurn(bool left) {
  if (Loader(left)) Loader(left)->color = loaderRunning;
  if (Loader(!left)) Loader(!left)->color = loaderWaiting;
}

void MatchHud::ShowTimeLeft(engine::Image& loader, float fill, float secondsLeft) const {
  loader.fillAmount = fill;
  loader.color = secondsLeft <= warningSeconds ? loaderWarning : loaderRunning;
}

void MatchHud::ShowGameOver(bool leftWins, const FinalRow& winner, const FinalRow& loser) {
  for (engine::Object* o : {ObjectOf(playerLoader), ObjectOf(opponentLoader), playerLoaderBack, opponentLoaderBack,
                            ObjectOf(queenPuckAnimator), ObjectOf(queenPuckAnimatorRight), ObjectOf(foulAnimator)})
    SetActive(o, false);
  SetText(winnerName, winner.name);
  SetText(winnerScore, std::to_string(winner.score));
  SetText(loserName, loser.name);
  SetText(loserScore, std::to_string(loser.score));
  SetActive(gameOverPanel, true);
  SetActive(gameOverPartilce, true);
  engine::Object* winnerAvatar = leftWins ? leftAvatar : rightAvatar;
  engine::Object* loserAvatar = leftWins ? rightAvatar : leftAvatar;
  if (auto* a = winnerAvatar ? winnerAvatar->GetComponent<GameOverAnimator>() : nullptr) a->AnimateWinner();
  if (auto* a = loserAvatar ? loserAvatar->GetComponent<GameOverAnimator>() : nullptr) a->AnimateLooser();
}

void MatchHud::ShowEndButtons() {
  SetActive(home, true);
  SetActive(rematch, true);
  SetActive(share, true);
}

void MatchHud::ShowQuitDialog(bool shown) { SetActive(quitPanel, shown); }

}  // namespace game
