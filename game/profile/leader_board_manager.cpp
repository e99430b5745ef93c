#include "game/profile/leader_board_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "assets/asset_names.h"

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/profile/audio_manager.h"
#include "game/profile/persistent_instance.h"
#include "game/profile/profile_keys.h"
#include "game/profile/social_picture.h"
#include "game/ui/image.h"
#include "game/ui/list.h"
#include "services/platform.h"

namespace game {
namespace {

// Gives null for a missing object as well as for one without a Text, so callers need a single
// check.
engine::Text* TextOf(engine::ObjectRef ref) {
  engine::Object* o = ref.Get();
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::ObjectRef ref, const std::string& text) {
  if (engine::Text* t = TextOf(ref)) t->text = text;
}

void SetActive(engine::ObjectRef ref, bool active) {
  if (engine::Object* o = ref.Get()) o->SetActive(active);
}

}  // namespace

LeaderBoardManager* LeaderBoardManager::getInstance() { return CurrentInstance<LeaderBoardManager>(); }

void LeaderBoardManager::Awake() {
  RegisterMethod("setLevelAndXP", [this] { setLevelAndXP(); });
  // Read before the claim, so that `live` is the copy that was there first. The handover runs only
  // when this copy's claim is refused.
  LeaderBoardManager* live = runtime().Service<PersistentInstance<LeaderBoardManager>>().instance;
  if (!ClaimInstance(*this) && live) HandOver(*live);
}

void LeaderBoardManager::Start() { Invoke("setLevelAndXP", 1); }

void LeaderBoardManager::Update() {
  engine::Object* list = parentContainer.Get();
  auto* view = list ? list->GetComponent<ui::ListView>() : nullptr;
  if (!view || !view->scroll) return;
  float at = view->scroll->verticalNormalizedPosition;
  // The scroll position is polled, and the listener runs only in a frame where it differs from the
  // last one seen.
  if (at != lastScroll_) ListenerMethod(at);
  lastScroll_ = at;
}

void LeaderBoardManager::OnDestroy() { ReleaseInstance(*this); }

void LeaderBoardManager::HandOver(LeaderBoardManager& live) const {
  live.dataLoaded = dataLoaded;
  live.titles = titles;
  live.states = states;
  live.parentContainer = parentContainer;
  live.loader = loader;
  live.playerName = playerName;
  live.playerRank = playerRank;
  live.playerPoint = playerPoint;
  live.playerItem = playerItem;
  live.fb = fb;
  live.logView = logView;
  live.level = level;
  live.levelNumber = levelNumber;
  live.selectedText = -1;  // the new panel's captions start unselected
  live.ShowLevelAndXP();  // at once: the menu's texts must not show a bare XP for the second below
  // A second later, when the menu has started and its sounds are ready for a waiting level-up.
  live.Invoke("setLevelAndXP", 1);
}

void LeaderBoardManager::fillLevels() {
  if (LEVELS.empty()) {
    createLevels();
    return;
  }
  std::vector<int> parsed = ParseLevelTable(LEVELS);
  // A text that yields no levels leaves the current table in place.
  if (!parsed.empty()) levels = std::move(parsed);
}

int LeaderBoardManager::ShowLevelAndXP() {
  fillLevels();
  if (levels.empty()) return 0;
  const int xp = keys::kXp.Get();
  const int lv = LevelForXp(levels, xp);
  SetText(levelNumber, std::to_string(lv));
  SetText(level, std::to_string(xp) + "<color=#ffff00ff>/</color>" + std::to_string(levels[lv - 1]));
  return lv;
}

void LeaderBoardManager::setLevelAndXP() {
  const int lv = ShowLevelAndXP();
  if (lv == 0) return;
  keys::kLevel.Set(lv);
  if (engine::Object* menu = runtime().Find("MenuManager"))
    for (const auto& c : menu->Components())
      if (c->CallMethod("CanShowLevelUp")) break;
}

// Returns the new XP total, or -1 with nothing stored while the level table is empty.
int LeaderBoardManager::UpdatePlayerPoints(int xps) {
  if (levels.empty()) return -1;
  int x = keys::kXp.Get() + xps;
  keys::kXp.Set(x);
  int stored = keys::kLevel.Get();
  const int n = static_cast<int>(levels.size());
  // Keeps the table index in range; a stored level outside the table raises no level-up.
  if (stored >= 1 && stored <= n) {
    // A threshold stored in the profile takes precedence over the table. With level 2, no stored
    // threshold and levels[1] at 300, going from 280 to 305 XP raises the flag.
    int threshold = keys::kNextXp.Get(levels[stored - 1]);
    if (x >= threshold) {
      keys::kLevelUp.Set(1);
      keys::kLevel.Set(stored + 1);
    }
  }
  // Must follow the flag above, because this call is what prompts the menu to show a level-up.
  setLevelAndXP();
  saveXpAndLevels(x);
  return x;
}

void LeaderBoardManager::LoadData() {
  if (!dataLoaded) SetText(playerName, keys::kName.Get());
}

void LeaderBoardManager::SelectTab(int index) {
  if (index == selectedText) return;
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(AudioManager::PLAY_CLICK);
  if (selectedText >= 0)
    if (engine::Text* previous = TextOf(titles[selectedText])) previous->color = states[1];
  selectedText = index;
  if (engine::Text* caption = TextOf(titles[index])) caption->color = states[0];
  clearList();
  GetPlayerRank();
  if (!socialSignedIn) return;
  addToLeaderBoard(keys::kXp.Get());  // the player's own entry is current before the list is read
  loadList(index);
}

void LeaderBoardManager::loadList(int mode) {
  static const char* const kPeriods[] = {"all", "day", "week"};
  const std::string path = std::string("app/scores?period=") + kPeriods[std::clamp(mode, 0, 2)];
  Social().Graph(services::GraphMethod::Get, path, [ref = object()->Ref(), this, mode](const services::SocialAnswer& a) {
    if (!ref.Alive()) return;
    if (!a.ok()) {
      engine::Log::Warn("leaderboard: the scores could not be loaded: %s", a.error.c_str());
      SetActive(loader, false);
      return;
    }
    ShowScores(mode, a.result.value("data", nlohmann::json::array()));
  });
}

void LeaderBoardManager::ShowScores(int mode, const nlohmann::json& data) {
  if (mode != selectedText) return;  // an answer for a tab left since
  SetActive(loader, false);
  engine::Object* list = parentContainer.Get();
  auto* view = list ? list->GetComponent<ui::ListView>() : nullptr;
  if (!view || !data.is_array()) return;
  int rank = 0;
  for (const nlohmann::json& entry : data) {
    if (++rank > LEADER_BOARD_PAGE_SIZE) break;
    const std::string id = entry["user"].value("id", "");
    const std::string name = entry["user"].value("name", "");
    const int score = entry.value("score", 0);
    engine::Object* row = view->AddRow(std::to_string(rank) + ".  " + name + "   " + std::to_string(score) + " XP");
    engine::Image* picture = ui::Image(row, {.name = "Picture", .place = ui::Anchored({0, 0.5f}, {64, 64}, {16, 0}),
                                             .sprite = assets::kAvatars[0], .preserveAspect = true});
    LoadSocialPicture(*picture, "/" + id + "/picture?type=square&width=100&height=100&redirect=false",
                      [picture](const std::string& sprite) { picture->sprite = sprite; });
  }
  GetUserScore(data);
}

void LeaderBoardManager::GetUserScore(const nlohmann::json& data) {
  logMessage(socialSignedIn ? "GetUserScore" : "Not loggedIn");
  int rank = 0;
  for (const nlohmann::json& entry : data) {
    ++rank;
    if (entry["user"].value("id", "") != socialId) continue;
    SetText(playerRank, std::to_string(rank));
    SetText(playerPoint, std::to_string(entry.value("score", 0)));
    return;
  }
}

void LeaderBoardManager::addToLeaderBoard(int scored) {
  if (!socialSignedIn) return;
  engine::Log::Info("leaderboard: posting %d", scored);
  Social().Graph(services::GraphMethod::Post, "me/scores?score=" + std::to_string(scored),
                 [](const services::SocialAnswer& a) {
                   if (!a.ok()) engine::Log::Warn("leaderboard: the score was not posted: %s", a.error.c_str());
                 });
}

void LeaderBoardManager::synchPlayerCoins(int coins) {
  if (LeaderBoardManager* board = getInstance()) board->UpdatePlayerCoins(coins);
}

void LeaderBoardManager::synchPlayerDetails() {
  if (LeaderBoardManager* board = getInstance()) board->UpdatePlayerDetails();
}

services::SocialNetwork& LeaderBoardManager::Social() { return runtime().Service<services::Platform>().social(); }

void LeaderBoardManager::clearList() {
  SetText(playerPoint, "-");
  SetText(playerRank, "-");
  if (engine::Object* list = parentContainer.Get())
    if (auto* view = list->GetComponent<ui::ListView>()) view->ClearRows();
  SetActive(loader, true);
}

void LeaderBoardManager::GetPlayerRank() {
  SetActive(fb, !socialSignedIn);
  SetActive(playerItem, socialSignedIn);
  if (!socialSignedIn) SetActive(loader, false);  // a guest's list loads nothing: no ring spins for it
}

void LeaderBoardManager::ResetLoaderFlag() {
  dataLoaded = false;
  // Lets the next SelectTab run in full even for the tab that was open.
  selectedText = -1;
}

void LeaderBoardManager::ListenerMethod(float verticalPosition) {
  if (verticalPosition == 0) engine::Log::Info("Load More: %g", static_cast<double>(verticalPosition));
}

void LeaderBoardManager::LogSignedIn() {
  if (socialSignedIn) logMessage(socialId);
}

void LeaderBoardManager::UpdatePlayerCoins(int) { LogSignedIn(); }
void LeaderBoardManager::UpdatePlayerDetail(const std::string&, int avatar) {
  if (!socialSignedIn) return;
  logMessage(socialId);
  logMessage("avatar:" + std::to_string(avatar));
  addToLeaderBoard(keys::kXp.Get());  // the entry takes the new name
}
void LeaderBoardManager::UpdatePlayerDetails() {
  LogSignedIn();
  addToLeaderBoard(keys::kXp.Get());
}
void LeaderBoardManager::saveXpAndLevels(int xp) {
  LogSignedIn();
  addToLeaderBoard(xp);
}
void LeaderBoardManager::UpdatePlayerStriker() { LogSignedIn(); }
void LeaderBoardManager::Clear() { LogSignedIn(); }

void LeaderBoardManager::logMessage(const std::string& message) {
  if (engine::Text* view = TextOf(logView)) view->text += message + "\n";
}

CARROM_PUBLISH(LeaderBoardManager, CARROM_FIELD(WIN_MATCH_XP), CARROM_FIELD(LOST_MATCH_XP), CARROM_FIELD(INVITE_FRIEND_XP),
               CARROM_FIELD(FACEBOOK_SHARE_XP), CARROM_FIELD(REWARDED_AD_XP), CARROM_FIELD(levels),
               CARROM_FIELD(selectedText), CARROM_FIELD(dataLoaded))

}  // namespace game
