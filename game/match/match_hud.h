#pragma once
// The heads-up display elements a match controller writes: per side (left / right) the name, score, coin icon,
// turn loader, queen slot, queen panel and avatar, and the shared foul panel, quit dialog and game-over panel.
// The scene builds them and fills this record; the controller writes texts, sprites, fills and triggers, and
// shows or hides panels, through the operations below. Any element may be missing (nullptr), and is then skipped.
#include <string>

namespace engine {
class Animator;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

struct MatchHud {
  engine::Text* playerNameView = nullptr;
  engine::Text* opponentNameView = nullptr;
  engine::Text* leftScoreView = nullptr;
  engine::Text* rightScoreView = nullptr;
  engine::Image* playerCoin = nullptr;  // where credited White pieces fly in pass-and-play
  engine::Image* opponentCoin = nullptr;
  engine::Image* playerLoader = nullptr;
  engine::Image* opponentLoader = nullptr;
  engine::Object* redCoinLeft = nullptr;  // queen slots
  engine::Object* redCoinRight = nullptr;
  engine::Text* queenRecoverLeft = nullptr;
  engine::Text* queenRecoverRight = nullptr;
  engine::Animator* queenPuckAnimator = nullptr;  // left queen panel, trigger "show"
  engine::Animator* queenPuckAnimatorRight = nullptr;
  engine::Object* leftAvatar = nullptr;  // each with a GameOverAnimator
  engine::Object* rightAvatar = nullptr;
  engine::Animator* foulAnimator = nullptr;  // trigger "foul"; its text is MatchRules::foulDetail
  engine::Object* quitPanel = nullptr;
  engine::Object* gameOverPanel = nullptr;
  engine::Object* gameOverPartilce = nullptr;
  engine::Object* home = nullptr;
  engine::Object* share = nullptr;
  std::string whiteCoin;  // coin icon sprites
  std::string blackCoin;

  // Names and the coin icons of a new match: the left side plays White.
  void ShowPlayers(const std::string& left, const std::string& right);
  void ShowScore(bool left, int score);
  // The queen panel of one side with its text.
  void ShowQueenMessage(bool left, const char* text);
  void ShowFoulPanel();
  // The game-over panel and burst; the winner's and the loser's avatars animate.
  void ShowGameOver(bool leftWins);
  void ShowEndButtons();
  void ShowQuitDialog(bool shown);
  engine::Image* Loader(bool left) const { return left ? playerLoader : opponentLoader; }
  engine::Object* QueenSlot(bool left) const { return left ? redCoinLeft : redCoinRight; }
  // Where credited pieces of that colour fly.
  engine::Image* ScoreIcon(bool white) const { return white ? playerCoin : opponentCoin; }
};

}  // namespace game
