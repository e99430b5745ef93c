#pragma once
// The verdict of one shot, made by MatchRules::IsFoul: the pieces of the shooter's and of the other colour on the
// board when the shot began, whether the shot is a foul, and a short label of the rule that fired (empty when
// none). The label is carried for logs; players read the foul detail text instead.
#include <string>
#include <utility>

namespace game {

struct Foul {
  int playerCoinsCount;
  int opponentCoinsCount;
  bool isFoul;
  std::string message;

  Foul(int playerCoinsCount, int opponentCoinsCount, bool isFoul, std::string message)
      : playerCoinsCount(playerCoinsCount),
        opponentCoinsCount(opponentCoinsCount),
        isFoul(isFoul),
        message(std::move(message)) {}
};

}  // namespace game
