#pragma once
// LevelManager: the launch settings the menu hands to a match scene (game mode, stake, city, room code, turn
// time, striker pictures, the player's picture, the free Veredo Razudu rewards) and the rate-prompt rule. One live
// copy per runtime, reached through getInstance(): it is created by the menu scene (or the start-up bootstrap),
// survives scene loads, and a later copy destroys itself in Awake, keeping the settings already in use. It
// persists nothing; the profile keys do.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class LevelManager : public engine::Component {
 public:
  CARROM_COMPONENT("LevelManager")

  enum class GameMode : int32_t { MULTIPLAYER = 0, JOIN_ROOM = 1, CREATE_ROOM = 2, HELP_MODE = 3, OFFLINE_MODE = 4 };
  // The value of each member is the stake in coins.
  enum class Bet : int32_t {
    NO_BET = 0,
    BET_250 = 250,
    BET_500 = 500,
    BET_2500 = 2500,
    BET_5K = 5000,
    BET_10K = 10000,
    BET_50K = 50000
  };
  enum class City : int32_t { DELHI = 0, DUBAI = 1, LONDON = 2, THAILAND = 3, SYDNEY = 4, NEWYORK = 5 };

  // The stake of a city by its value: 1 to 5 take 500, 2500, 5000, 10000, 50000; any other value takes 250.
  static Bet StakeForCity(int32_t cityValue);

  bool canShowRateUsPanel = true;
  bool showRateUsFlag = false;
  GameMode gameMode = GameMode::MULTIPLAYER;
  Bet gameBet = Bet::BET_250;
  City city = City::DELHI;
  std::vector<std::string> strikers;  // sprite asset names, indexed by the striker index
  std::string roomName;
  std::string versionString = "carrom_v1";
  float turnTime = 60;
  float showOfflineMatchButton = 1;
  float opponentWaitingTime = 5;
  int maxPlayer = 2;
  int initialMaxCoins = 7500;
  int initilaMaxGems = 10;
  int initialMinCoins = 500;
  int rateUsIntervals = 0;   // days; the scene sets it
  std::string playerAvatar;  // sprite asset name; empty when none
  std::string socialPicture;  // the signed-in player's checked social picture (a sprite name); empty when none
  // A rematch of an offline match: the next match scene seats its players the other way round, and clears this.
  bool sidesSwapped = false;
  // An online rematch under way: the next OnlineMatch scene stays in the room and plays its match number `match`,
  // begun by the actor `beginner` (the last match's Black); it takes this and clears it. Match 0: none.
  struct OnlineRematch {
    int match = 0;
    int32_t beginner = 0;
  } onlineRematch;

  // The current runtime's copy, or nullptr.
  static LevelManager* getInstance();
  void setGameMode(GameMode mode) { gameMode = mode; }
  void setGameBet(Bet mode) { gameBet = mode; }
  void SetPlayerImage(const std::string& avatar) { playerAvatar = avatar; }
  const std::string& GetPlayerImage() const { return playerAvatar; }

  // Arms the rate prompt when the player has not yet pressed the rate button.
  void showRateUs();
  // The rate-prompt rule, read against today's day of the month on the local clock; stores today as the last
  // prompt day when it answers true.
  bool canShowRateUs();

  // The picture of a stored striker index; indices past the list (or below 0) fall back to the first picture.
  // Empty when the list is.
  const std::string& StrikerSprite(int index) const;

  void Awake() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;
};

}  // namespace game
