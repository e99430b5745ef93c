#include "game/modes/computer/shot_table.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/board/board_controller.h"
#include "game/board/offline_striker.h"
#include "game/board/piece_template.h"
#include "game/board/striker_template.h"
#include "game/scenes/offline_match_scene.h"

namespace game {

// The table's controller: it allows every placement and pull and notes what the pockets capture.
class TableController : public BoardController {
 public:
  CARROM_COMPONENT("TableController")
  std::vector<PuckColor::Color> pocketed;
  bool released = false;

  bool InCharge() const override { return true; }
  bool MayPlaceStriker(const engine::CircleCollider2D*) const override { return true; }
  bool MayPull(const engine::Object&) const override { return true; }
  void ShotReleased(engine::Object&) override { released = true; }
  void Pocketed(engine::Object*, PuckColor::Color color) override { pocketed.push_back(color); }
  void StrikerHome(engine::Object&) override {}
  bool AnyPieceMoving() const override { return false; }
  void ShotSettled(float) override {}
};

namespace {
// Frames of four physics steps, the most one frame runs: the same simulation, fewer passes over the objects.
constexpr float kFrame = 4 * engine::Runtime::kFixedDeltaTime;
// Slower than this everything is as good as still: Box2D puts it to sleep at exactly zero soon after.
constexpr float kRestSpeed = 0.01f;

// The table makes no sound and keeps no record of sounds.
void Silence(engine::Runtime& rt) {
  for (auto* source : rt.FindObjectsOfType<engine::AudioSource>()) source->clip.clear();
}
}  // namespace

ShotTable::ShotTable() : rt_(std::make_unique<engine::Runtime>()) {
  engine::Runtime::Scope current(*rt_);
  BuildBoardBody(*rt_);
  controller_ = rt_->CreateObject("Table")->AddComponent<TableController>();
  rt_->Flush();
  Silence(*rt_);
}

ShotTable::~ShotTable() {
  engine::Runtime::Scope current(*rt_);
  rt_.reset();
}

void ShotTable::Clear() {
  for (engine::Object* o : rt_->FindAllWithTag("Puck")) rt_->Destroy(o);
  for (engine::Object* o : rt_->FindAllWithTag("Player")) rt_->Destroy(o);
  for (engine::Object* o : rt_->Objects())
    if (o->name == "TableDots") rt_->Destroy(o);
  rt_->Tick(0);  // the destructions take effect at the end of a frame
  controller_->pocketed.clear();
  controller_->released = false;
}

bool ShotTable::AllResting() const {
  for (auto* body : rt_->FindObjectsOfType<engine::RigidBody2D>())
    if (body->velocity().SqrMagnitude() >= kRestSpeed * kRestSpeed) return false;
  return true;
}

ShotTable::Outcome ShotTable::Play(const BoardSnapshot& board, const HandShot& shot) {
  engine::Runtime::Scope current(*rt_);
  Clear();
  for (const BoardSnapshot::Piece& p : board.pieces)
    rt_->Instantiate(PieceTemplate(p.color), {p.at.x, p.at.y});
  engine::Object* dots = BuildAimDots(*rt_, "TableDots");
  engine::Object* striker = BuildStriker(*rt_, "Striker", "StrikerTouch", {shot.x, board.baseLineY});
  auto* aim = striker->AddComponent<OfflineStriker>();
  TuneAim(*aim, dots);
  aim->touchable = false;
  rt_->Flush();
  Silence(*rt_);

  Outcome out;
  aim->HoldAt({shot.finger.x, shot.finger.y, 0});
  aim->LetGo();
  out.shot = controller_->released;
  if (out.shot) {
    const int frames = static_cast<int>(kMaxSeconds / kFrame);
    for (int f = 0; f < frames && !out.settled; ++f) {
      rt_->Tick(kFrame);
      out.steps += 4;
      out.settled = AllResting();
    }
  } else {
    out.settled = true;
  }
  out.pocketed = controller_->pocketed;
  out.strikerAt = striker->Position().xy();
  std::vector<Puck> pucks;
  for (engine::Object* o : rt_->FindAllWithTag("Puck"))
    pucks.emplace_back(o->GetComponent<engine::RigidBody2D>(), o->GetComponent<PuckColor>());
  out.rest = BoardSnapshot::InPlay(pucks);
  return out;
}

}  // namespace game
