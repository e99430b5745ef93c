#pragma once
// The heads-up display elements a match controller writes: per side (left / right) the name, score, coin icon,
// turn loader, queen slot, queen panel and avatar, and the shared foul panel, quit dialog and game-over panel.
// The scene builds them and fills this record; the controller writes texts, sprites, fills and triggers, and
// shows or hides panels, through the operations below. Any element may be missing (nullptr), and is then skipped.
#include <string>

#include "engine/render/color.h"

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
  engine::Object* playerLoaderBack = nullptr;  // the faint full ring under each loader
  engine::Object* opponentLoaderBack = nullptr;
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
  engine::Object* rematch = nullptr;  // offline matches only
  engine::Object* share = nullptr;
  // The game-over panel's rows: winner first, each with the player's name and final score.
  engine::Text* winnerName = nullptr;
  engine::Text* winnerScore = nullptr;
  engine::Text* loserName = nullptr;
  engine::Text* loserScore = nullptr;
  // The loaders: the running turn bright, the waiting one dimmed, the last seconds in a warning colour.
  engine::Color loaderRunning{0.49f, 1, 0.54f, 1};
  engine::Color loaderWaiting{1, 1, 1, 0.22f};
  engine::Color loaderWarning{1, 0.42f, 0.2f, 1};
  float warningSeconds = 10;
  std::string whiteCoin;  // coin icon sprites
  std::string blackCoin;

  // Names and the coin icons of a new match: the left side plays White.
  void ShowPlayers(const std::string& left, const std::string& right);
  void ShowScore(bool left, int score);
  // The queen panel of one side with its text.
  void ShowQueenMessage(bool left, const char* text);
  void ShowFoulPanel();
  // The loaders of a new turn: `left`'s runs, the other waits.
  void MarkTurn(bool left);
  // The running loader's fill and colour for the seconds left.
  void ShowTimeLeft(engine::Image& loader, float fill, float secondsLeft) const;
  // The game-over panel and burst with both names and scores; the turn and queen leftovers go; the winner's
  // and the loser's avatars animate.
  struct FinalRow {
    std::string name;
    int score;
  };
  void ShowGameOver(bool leftWins, const FinalRow& winner, const FinalRow& loser);
  void ShowEndButtons();
  void ShowQuitDialog(bool shown);
  engine::Image* Loader(bool left) const { return left ? playerLoader : opponentLoader; }
  engine::Object* QueenSlot(bool left) const { return left ? redCoinLeft : redCoinRight; }
  // Where credited pieces of that colour fly.
  engine::Image* ScoreIcon(bool white) const { return white ? playerCoin : opponentCoin; }
};

}  // namespace game
