#pragma once
// LeaderBoardManager: the player's progression. It holds the XP awards, turns the stored XP into a level through
// the level table, raises the profile's level-up flag that the menu turns into its level-up panel, and shows level
// and XP in the menu. It also drives the menu's leaderboard panel (three tabs, the list, the player's own row),
// which has no data source: the service hooks only write a debug line while the player is signed in.
//
// One live copy per runtime, reached through getInstance(): the start-up bootstrap makes it and it survives scene loads. The menu
// scene brings a copy holding its panel references; that copy hands them to the live one in Awake and destroys
// itself, and the live one recomputes the level one second later (when the menu is up). References are kept as
// ObjectRefs, so after the menu is gone they read as absent and the texts are skipped.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/render/color.h"
#include "game/profile/level_table.h"

namespace engine {
class Text;
}
namespace services {
class SocialNetwork;
}

namespace game {

class LeaderBoardManager : public engine::Component {
 public:
  CARROM_COMPONENT("LeaderBoardManager")

  int WIN_MATCH_XP = 50;
  int LOST_MATCH_XP = 25;
  int INVITE_FRIEND_XP = 30;
  int FACEBOOK_SHARE_XP = 30;
  int REWARDED_AD_XP = 20;
  std::string LEVELS{kLevelTable};
  std::vector<int> levels;  // empty until the table is built
  int LEADER_BOARD_PAGE_SIZE = 100;

  // Scene references of the menu (objects holding an engine::Text where a text is meant).
  std::array<engine::ObjectRef, 3> titles{};  // tab captions: all-time, today, this week
  std::array<engine::Color, 2> states{engine::Color::Hex(0xffd54aff), engine::Color::Hex(0xd8ccb8ff)};
  int selectedText = -1;  // the selected caption; none at first
  engine::ObjectRef parentContainer, loader, playerName, playerRank, playerPoint, playerItem, fb, logView;
  engine::ObjectRef levelNumber, level;
  bool dataLoaded = false;
  // Whether the player is signed in with the social network, and as whom; the sign-in controller sets them.
  bool socialSignedIn = false;
  std::string socialId;

  // The current runtime's live copy, or nullptr.
  static LeaderBoardManager* getInstance();

  // Adds xps to the stored XP, flags a level-up when a threshold is crossed, refreshes the texts and returns the
  // new total; -1 (the award dropped) before the table is built.
  int UpdatePlayerPoints(int xps);
  // Builds the table when needed, stores the level of the stored XP, refreshes the texts and asks the menu's
  // "MenuManager" object to show a waiting level-up.
  void setLevelAndXP();
  // Builds the table when needed and writes the level and XP of the stored XP into the menu's texts; returns
  // that level, 0 without a table.
  int ShowLevelAndXP();
  void fillLevels();
  void createLevels() { levels = CreateLevelTable(); }

  // The leaderboard panel.
  void LoadData();
  void GetAllTimeLeaderBoard() { SelectTab(0); }
  void GetTodaysLeaderBoard() { SelectTab(1); }
  void GetWeeklyLeaderBoard() { SelectTab(2); }
  void clearList();
  void GetPlayerRank();
  void ResetLoaderFlag();
  // The list's scroll position moved (seen each frame); at the very bottom (0) a "Load More: " line is logged.
  void ListenerMethod(float verticalPosition);

  // The board's rows come from the social network's scores: a tab asks for its period's list (loadList), which
  // ShowScores lays out, best first, each row with the player's picture, and GetUserScore finds the player's own
  // rank and points in it. A signed-in player's XP is posted there (addToLeaderBoard) whenever it is saved or the
  // player's details change.
  void loadList(int mode);
  void ShowScores(int mode, const nlohmann::json& data);
  void GetUserScore(const nlohmann::json& data);
  void addToLeaderBoard(int scored);
  static void synchPlayerCoins(int coins);
  static void synchPlayerDetails();

  // Leaderboard service hooks: a debug line while signed in, and the posted XP where the details changed.
  void UpdatePlayerCoins(int coins);
  void UpdatePlayerDetail(const std::string& name, int avatar);  // the name or the avatar changed
  void UpdatePlayerDetails();  // the balances changed as a whole (a challenge reward collected)
  void saveXpAndLevels(int xp);
  void UpdatePlayerStriker();
  void Clear();
  void logMessage(const std::string& message);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  services::SocialNetwork& Social();
  void SelectTab(int index);
  void HandOver(LeaderBoardManager& live) const;
  void LogSignedIn();

  float lastScroll_ = 1;  // the list's position when last seen
};

}  // namespace game
