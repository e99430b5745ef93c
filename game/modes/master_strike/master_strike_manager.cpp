#include "game/modes/master_strike/master_strike_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/local_clock.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_new.h"
#include "game/board/offline_striker.h"
#include "game/board/striker_mover.h"
#include "game/board/striker_picture.h"
#include "game/modes/mode_sounds.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_formats.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace sounds = mode_sounds;
using master_strike::RewardType;

namespace {
void Show(engine::Object* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}
void Write(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}
const char* StateName(MasterStrikeManager::State s) {
  switch (s) {
    case MasterStrikeManager::State::Waiting:
      return "Waiting";
    case MasterStrikeManager::State::Ready:
      return "Ready";
    case MasterStrikeManager::State::Playing:
      return "Playing";
    case MasterStrikeManager::State::Finished:
      break;
  }
  return "Finished";
}
}  // namespace

// ---------------------------------------------------------------- start-up and readiness

void MasterStrikeManager::Start() {
  reward = {};
  lasttime = MasterStrikeTime();
  ShowStrikerPictures();
  PlacePucks();
  goaled = 0;
  chance = static_cast<int>(pucks.size());
  if (OfflineStriker* s = Striker()) s->canStrike = false;
  Write(helpMessage, "Plot all coins using " + std::to_string(chance) + " strike");
  if (RemainingMiliSeconds() < 0) OpenForPlay();
  if (AdsManager_new* ads = AdsManager_new::getInstance()) ads->hideAd();  // the banner would cover the slider
}

void MasterStrikeManager::ShowStrikerPictures() {
  const int index = keys::kStriker.Get();
  if (strikerMoverDown) strikerMoverDown->SetStriker(playerStriker, index);
  if (auto* sprite = playerStriker ? playerStriker->GetComponent<engine::SpriteRenderer>() : nullptr)
    ShowStrikerPicture(*sprite, index);
  LevelManager* levels = LevelManager::getInstance();
  const std::string picture = levels ? levels->StrikerSprite(index) : "";
  // Without a LevelManager or a picture the icons keep the sprites they have.
  if (picture.empty()) return;
  for (engine::Image* icon : chanceSprites) icon->sprite = picture;
}

void MasterStrikeManager::PlacePucks() {
  for (const std::vector<engine::Vec3>* spots : {&firstPucks, &secondPucks, &thirdPucks}) {
    if (spots->empty()) continue;
    engine::Vec3 at = (*spots)[engine::Random::Range(0, static_cast<int>(spots->size()))];
    engine::Object* piece = runtime().Instantiate(puck, at);
    if (!piece->GetComponent<engine::RigidBody2D>()) {
      // Leaving it out of pucks matters: its size sets the strikes and the number of pieces needed
      // to finish.
      engine::Log::Error("%s: template '%s' is not a piece", TypeName(), puck.name.c_str());
      continue;
    }
    piece->name = "Puck" + std::to_string(pucks.size() + 1);  // one name each, for scripts and the report
    // Kept as a reference because DestroyLater removes pocketed pieces while their entries stay:
    // pucks.size() remains the number placed, which goaled is compared with.
    pucks.push_back(piece->Ref());
  }
}

int64_t MasterStrikeManager::RemainingMiliSeconds() const {
  return master_strike::RemainingMiliSeconds(engine::LocalClock::NowTicks(), lasttime, waitMiliSeconds);
}

bool MasterStrikeManager::isMasterStrikeReady() {
  // Exactly 0 still waits; only a negative remainder is ready.
  if (RemainingMiliSeconds() >= 0) return false;
  // OpenForPlay hides the timer panel, so this runs once and not on every later frame.
  if (timerPanel && timerPanel->activeSelf()) OpenForPlay();  // the countdown has just run out
  return true;
}

void MasterStrikeManager::OpenForPlay() {
  Show(timerPanel, false);
  Show(helpPanel, true);
  ShowRewardTable();
  state_ = State::Ready;
}

void MasterStrikeManager::ShowRewardTable() {
  const master_strike::RewardTable table = master_strike::CurrentRewardTable();
  const int amounts[] = {table.maxCoins, table.gems, table.minCoins};
  // Amounts are matched to texts by position, stopping at the shorter of the two lists.
  for (const std::vector<engine::Text*>* texts : {&rewardTableTexts, &overlayTexts})
    for (size_t i = 0; i < texts->size() && i < std::size(amounts); ++i) Write((*texts)[i], std::to_string(amounts[i]));
}

void MasterStrikeManager::ShowCountdown() {
  const int64_t now = engine::LocalClock::NowTicks();
  Show(timerPanel, true);
  Show(helpPanel, false);
  Write(timer, master_strike::CountdownText(RemainingMiliSeconds(), waitMiliSeconds));
  // Set both ways on each call, so the notice goes away once the clock has caught up with the
  // stored moment.
  if (clockNotice) clockNotice->object()->SetActive(master_strike::ClockBehind(now, lasttime));
}

void MasterStrikeManager::Update() {
  if (engine::Input::BackPressed()) {
    GoToHome();
    return;
  }
  // PlayFree clears showHelpTimerPanel. Without that, the moment it has just stored would make the
  // challenge unready, and the countdown would open over the running play.
  if (!showHelpTimerPanel || isMasterStrikeReady()) return;
  ShowCountdown();
}

// ---------------------------------------------------------------- the play

void MasterStrikeManager::PlayFree() {
  // A second press finds the state at Playing and stops here, so the start moment is stored once
  // per play.
  if (state_ != State::Ready) return;
  sounds::Play(AudioManager::PLAY_CLICK);
  if (OfflineStriker* s = Striker()) s->canStrike = true;
  lasttime = engine::LocalClock::NowTicks();
  SetMasterStrikeTime(lasttime);
  showHelpTimerPanel = false;
  state_ = State::Playing;
  Show(helpPanel, false);
  Show(overflowInfoPanel, true);
}

bool MasterStrikeManager::MayPlaceStriker(const engine::CircleCollider2D*) const {
  // The two flags come back separately: canMoveStriker when the shot has settled, isPlayerTurn
  // when the striker is home. Placing needs both.
  return state_ == State::Playing && canMoveStriker && isPlayerTurn;
}

bool MasterStrikeManager::MayPull(const engine::Object& striker) const {
  return state_ == State::Playing && isPlayerTurn && chance > 0 && &striker == playerStriker;
}

void MasterStrikeManager::ShotReleased(engine::Object&) {
  isPlayerTurn = false;
  canMoveStriker = false;
}

void MasterStrikeManager::Pocketed(engine::Object* object, PuckColor::Color color) {
  if (color != PuckColor::STRIKER_COLOR) GoaledPuck(object);
}

void MasterStrikeManager::GoaledPuck(engine::Object* piece) {
  // Counted at once, not when the piece is destroyed a second later, so a shot that settles in
  // between is judged with the full count.
  ++goaled;
  StartCoroutine(DestroyLater(piece->Ref()));
}

engine::Routine MasterStrikeManager::DestroyLater(engine::ObjectRef piece) {
  co_await engine::Seconds(1);
  // The reference is looked up again after the wait, as the piece may have gone in the meantime.
  if (engine::Object* o = piece.Get()) runtime().Destroy(o);
}

// Looks at the placed pieces only, not the striker. Destroyed ones give no object and are skipped.
bool MasterStrikeManager::AnyPieceMoving() const {
  for (const engine::ObjectRef& ref : pucks) {
    engine::Object* piece = ref.Get();
    auto* body = piece ? piece->GetComponent<engine::RigidBody2D>() : nullptr;
    if (body && body->velocity().Magnitude() > 0) return true;
  }
  return false;
}

// Everything rests: the slider may move the striker again (it is on its way home), and the strike is judged.
void MasterStrikeManager::ShotSettled(float) {
  if (strikerMoverDown) strikerMoverDown->AnimateStrikerHandlerToCenter();
  canMoveStriker = true;
  // The order matters: IsMasterStrikeOver may pay out at once, so it needs this strike's reward
  // and the lowered chance.
  SetPlayerReward();
  FinishedChance();
  IsMasterStrikeOver();
}

void MasterStrikeManager::SetPlayerReward() {
  // Recomputed from the total and replaced, not added up: with the default table, one piece gives
  // 500 coins, and a second one on a later strike turns that into 10 gems.
  reward = master_strike::RewardFor(goaled, master_strike::CurrentRewardTable(), reward);
}

void MasterStrikeManager::FinishedChance() {
  --chance;
  // The lowered count is also the icon's index: with three strikes, the first takes chance from 3
  // to 2 and greys chanceSprites[2].
  if (chance >= 0 && chance < static_cast<int>(chanceSprites.size())) chanceSprites[chance]->color = chanceUnAvaibale;
  keys::kChance.Set(chance);
}

void MasterStrikeManager::IsMasterStrikeOver() {
  if (chance > 0 && goaled < static_cast<int>(pucks.size())) return;
  state_ = State::Finished;
  if (OfflineStriker* s = Striker()) s->canStrike = false;
  Show(overflowInfoPanel, false);
  ShowUserRewards();
  // When a reward was shown, CollectReward opens the end panel instead.
  if (!isShownRewarded) ShowEndPanel("No coins pocketed this time.\nNext free play in 24 hours");
}

void MasterStrikeManager::ShowUserRewards() {
  if (goaled == 0 || reward.amount == 0 || isShownRewarded) return;
  // Set before paying, so another call returns at the guard above and cannot pay twice.
  isShownRewarded = true;
  if (!master_strike::Pay(reward)) engine::Log::Error("%s: the reward could not be stored", TypeName());
  const bool gems = reward.type == RewardType::GEMS;
  Write(rewardMessage, "You have earned " + std::to_string(reward.amount) + (gems ? " gems" : " coins"));
  if (rewardIcon) rewardIcon->sprite = gems ? gemIcon : coinIcon;
  sounds::Play(goaled == static_cast<int>(pucks.size()) ? AudioManager::GAME_OVER : AudioManager::PLAY_WIN);
  Show(rewardedPanel, true);
}

// The reward was paid when the panel opened; collecting only closes it.
void MasterStrikeManager::CollectReward() {
  Show(rewardedPanel, false);
  sounds::Play(AudioManager::PLAY_COIN_COLLECT);
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->UpdatePlayerDetails();
  ShowEndPanel("Next free play in 24 hours");
}

void MasterStrikeManager::ShowEndPanel(const char* message) {
  Write(endMessage, message);
  Show(endPanel, true);
}

void MasterStrikeManager::PlayAgain() {
  sounds::Play(AudioManager::PLAY_CLICK);
  // The reloaded scene runs Start again with the stored moment, so it shows the countdown until
  // the wait is over.
  runtime().LoadScene(runtime().SceneName());
}

void MasterStrikeManager::GoToHome() {
  if (AdsManager_new* ads = AdsManager_new::getInstance()) ads->showBannerAd();
  sounds::Play(AudioManager::PLAY_CLICK);
  runtime().LoadScene("menu");
}

OfflineStriker* MasterStrikeManager::Striker() const {
  return playerStriker ? playerStriker->GetComponent<OfflineStriker>() : nullptr;
}

// remaining is worked out whenever the fields are published, and pucks is the number placed,
// pocketed ones included.
CARROM_PUBLISH(MasterStrikeManager, engine::Field("state", &MasterStrikeManager::state, StateName),
               CARROM_FIELD(chance), CARROM_FIELD(goaled), CARROM_FIELD(reward), CARROM_FIELD(isShownRewarded),
               CARROM_FIELD(lasttime), engine::Field("remaining", &MasterStrikeManager::RemainingMiliSeconds),
               CARROM_FIELD(showHelpTimerPanel), CARROM_FIELD(canMoveStriker), CARROM_FIELD(isPlayerTurn),
               engine::Field("pucks", [](const Self& m) { return m.pucks.size(); }))

}  // namespace game
