#include "game/modes/online/auto_player.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "game/modes/online/online_striker_mover.h"
#include "game/board/striker_aim.h"
#include "game/modes/online/trajectory_script.h"
#include "game/modes/online/carrom_game_manager.h"
#include "net/client/network_system.h"

namespace game {

namespace {
struct AutoPlaySettings {
  uint32_t seed = 1;
  int leaveAfterShots = 0;
  double speed = 0;  // 0: the driver's own
};
std::optional<AutoPlaySettings> settings;

std::optional<AutoPlaySettings> ParseAutoPlay(const std::string& text) {
  unsigned seed = 0;
  int leave = 0;
  char tail = 0;
  int n = std::sscanf(text.c_str(), "%u:%d%c", &seed, &leave, &tail);
  if (n == 1 && text.find(':') == std::string::npos) return AutoPlaySettings{seed, 0};
  if (n == 2 && leave > 0) return AutoPlaySettings{seed, leave};
  return std::nullopt;
}
}  // namespace

void AddAutoPlayOption(engine::HarnessHooks& hooks) {
  engine::RegisterHarnessOption(
      "autoplay", "SEED[:N]  play this device's online turns with random strong shots; give up after N shots");
  engine::RegisterHarnessOption("autoplay-speed",
                                "X  a self-playing headless run's game time at most X times the real time (default 30)");
  hooks.beforeStart.push_back([](engine::Runtime&, const engine::HarnessOptions& options) {
    auto it = options.extra.find("autoplay");
    if (it == options.extra.end()) return true;
    settings = ParseAutoPlay(it->second);
    if (!settings) {
      std::fprintf(stderr, "carrom: --autoplay expects SEED or SEED:N, got '%s'\n", it->second.c_str());
      return false;
    }
    // A window (or the page) shows every frame at the display's pace: real time already.
    if (!options.headless) settings->speed = 1;
    if (auto speed = options.extra.find("autoplay-speed"); speed != options.extra.end() && options.headless) {
      char tail = 0;
      if (std::sscanf(speed->second.c_str(), "%lf%c", &settings->speed, &tail) != 1 || !(settings->speed > 0)) {
        std::fprintf(stderr, "carrom: --autoplay-speed expects a number above 0, got '%s'\n", speed->second.c_str());
        return false;
      }
    }
    return true;
  });
}

void AddAutoPlayer(engine::Runtime& rt) {
  if (!settings) return;
  auto* player = rt.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
  player->seed = settings->seed;
  player->leaveAfterShots = settings->leaveAfterShots;
  if (settings->speed > 0) player->speed = settings->speed;
}

void AutoPlayer::Start() {
  random_.seed(seed);
  if (auto* manager = runtime().FindObjectOfType<CarromGameManager>()) managerObject_ = manager->object()->Ref();
  RegisterMethod("Quit", [this] { runtime().quitRequested = true; });
  runtime().DontDestroyOnLoad(object());  // it ends the run after a give-up has left for the menu
  startGameTime_ = runtime().UnscaledTime();
  startRealTime_ = std::chrono::steady_clock::now();
  if (speed > 0) runtime().Service<net::NetworkSystem>().sendRate = static_cast<float>(streamsPerSecond / speed);
}

void AutoPlayer::Pace() {
  if (speed <= 0) return;
  const std::chrono::duration<double> due((runtime().UnscaledTime() - startGameTime_) / speed);
  const auto now = std::chrono::steady_clock::now();
  const auto ahead = due - (now - startRealTime_);
  if (ahead > std::chrono::duration<double>::zero()) return std::this_thread::sleep_for(ahead);
  // A run held up (a busy machine) does not rush to catch up: its traffic would come in one burst.
  if (-ahead > kMaxLag) {
    startGameTime_ = runtime().UnscaledTime();
    startRealTime_ = now;
  }
}

bool AutoPlayer::MayShoot() const {
  engine::Object* striker = manager_->IsMyTurn() ? manager_->ownStriker() : nullptr;
  return striker && manager_->MayPull(*striker);
}

void AutoPlayer::Update() {
  Pace();
  if (done_) return;
  engine::Object* managerObject = managerObject_.Get();
  manager_ = managerObject ? managerObject->GetComponent<CarromGameManager>() : nullptr;
  if (!manager_) return Done();
  // A lost connection ends this device's match too: nothing more will come (the other device wins).
  const bool connected = runtime().Service<net::NetworkSystem>().client().IsConnected();
  if (manager_->isGameOver || (manager_->IsGameStarted && !connected)) return Done();
  if (leaveAfterShots > 0 && manager_->roundsCompleted() >= leaveAfterShots && !manager_->IsMyTurn()) {
    manager_->LeaveAndGoHome();
    return Done();
  }
  if (!MayShoot()) {
    placed_ = false;
    placeAttempts_ = 0;
    return;
  }
  auto* mover = dynamic_cast<OnlineStrikerMover*>(manager_->ownMover());
  auto* aim = manager_->ownStriker()->GetComponent<trajectoryScript>();
  if (!mover || !aim) return;
  // Slide, then shoot a frame later, once the overlaps of the new place have been seen: a random place first,
  // then a sweep along the line. With no free place the turn clock ends the turn.
  if (!placed_ || (!aim->canStrike && placeAttempts_ < kPlaceAttempts)) {
    constexpr float kHalfLine = 1.5f;
    const float step = 2 * kHalfLine / (kPlaceAttempts - 2);
    mover->PlaceAt(placeAttempts_ == 0 ? Uniform(-kHalfLine, kHalfLine) : -kHalfLine + step * (placeAttempts_ - 1));
    placed_ = true;
    ++placeAttempts_;
    return;
  }
  if (aim->canStrike) TakeShot();
}

// A cut shot at a random piece: the striker is aimed at the spot behind it, seen from the pocket that needs the
// thinnest cut, so that the piece heads for that pocket if nothing is in the way.
void AutoPlayer::TakeShot() {
  engine::Object* striker = manager_->ownStriker();
  auto* aim = striker->GetComponent<trajectoryScript>();
  std::vector<engine::Vec2> targets;
  for (const Puck& p : manager_->pucks)
    if (engine::Object* piece = p.piece().Get()) targets.push_back(piece->Position().xy());
  if (targets.empty()) return;
  constexpr float kContactDistance = 0.105f + 0.137f;  // centres of a piece and the striker touching
  const engine::Vec2 from = striker->Position().xy();
  const engine::Vec2 target = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
  engine::Vec2 aimAt = target;
  float straightest = -2;
  for (const char* name : {"PocketTopLeft", "PocketTopRight", "PocketBottomLeft", "PocketBottomRight"}) {
    engine::Object* pocket = runtime().Find(name);
    if (!pocket) continue;
    const engine::Vec2 onward = pocket->Position().xy() - target;
    const engine::Vec2 approach = target - from;
    if (onward.Magnitude() < 1e-3f || approach.Magnitude() < 1e-3f) continue;
    const float alignment =
        (onward.x * approach.x + onward.y * approach.y) / (onward.Magnitude() * approach.Magnitude());
    if (alignment > straightest) {
      straightest = alignment;
      aimAt = target - onward * (kContactDistance / onward.Magnitude());
    }
  }
  const engine::Vec2 toward = aimAt - from;
  const float length = toward.Magnitude();
  if (length < 1e-3f) return;
  const float pull = Uniform(1.0f, StrikerAim::kMaxPull);
  aim->Shoot({toward.x / length * pull * aim->shootingPowerX, toward.y / length * pull * aim->shootingPowerY});
  ++shots_;
  placed_ = false;
  placeAttempts_ = 0;
}

void AutoPlayer::Done() {
  done_ = true;
  // Real seconds: the last calls must reach the server (through a slow link too) before the process goes.
  if (quitWhenDone) Invoke("Quit", static_cast<float>(kQuitDelay * std::max(1.0, speed)));
}

CARROM_PUBLISH(AutoPlayer, CARROM_FIELD(seed), engine::Field("shots", &AutoPlayer::shots_), CARROM_FIELD(leaveAfterShots))

}  // namespace game
