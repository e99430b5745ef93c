/*
 * Writes match state to the heads-up display: names, scores, coin icons, queen and foul panels,
 * the quit dialog and the game-over display. A method that serves one side picks its element from
 * a bool, and absent elements are skipped. No match state is kept here, so callers pass final
 * values and each call overwrites what was shown before.
 */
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

void MatchHud::ShowGameOver(bool leftWins) {
  SetActive(gameOverPanel, true);
  SetActive(gameOverPartilce, true);
  // With leftWins false, the right avatar plays the winner's animation and the left one the
  // loser's; an avatar without a GameOverAnimator is left alone.
  engine::Object* winner = leftWins ? leftAvatar : rightAvatar;
  engine::Object* loser = leftWins ? rightAvatar : leftAvatar;
  if (auto* a = winner ? winner->GetComponent<GameOverAnimator>() : nullptr) a->AnimateWinner();
  if (auto* a = loser ? loser->GetComponent<GameOverAnimator>() : nullptr) a->AnimateLooser();
}

void MatchHud::ShowEndButtons() {
  SetActive(home, true);
  SetActive(share, true);
}

void MatchHud::ShowQuitDialog(bool shown) { SetActive(quitPanel, shown); }

}  // namespace game
