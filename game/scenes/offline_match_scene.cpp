/*
 * Creates the world of an offline match in code: the board picture, the walls and pockets that
 * pieces collide with, the slots of the opening formation, and a striker with its slider for each
 * of two sides. BuildOfflineMatch is the entry point. It lays the board first, then adds the game
 * manager, then fills the manager with the slots and both strikers. Positions are world units
 * around the board's centre with y pointing up, so the bottom side is the negative one. The
 * functions outside the unnamed namespaces build single parts and can be called separately.
 */
#include "game/scenes/offline_match_scene.h"

#include <cmath>
#include <string>
#include <string_view>

#include "assets/asset_names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_edge.h"
#include "game/board/board_physics.h"
#include "game/board/carrom_coin.h"
#include "game/board/hole_handler.h"
#include "game/board/offline_striker.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/piece_template.h"
#include "game/board/striker_mover.h"
#include "game/board/striker_template.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/ui/stage.h"

namespace game {

namespace bp = board_physics;
using engine::Object;
using engine::Runtime;
using engine::Vec3;

namespace {

// Taken from the animator so that the marker made here and the striker's animation use one and the
// same base line.
constexpr float kBaseLineY = OfflineStrikerAnimator::kBaseLineY;
// Half the length of the slider's travel: its end markers lie at this distance to the left and
// right of the middle.
constexpr float kBaseLineHalf = 1.556f;
constexpr float kSliderY = 3.15f;  // just off the frame, clear of the match HUD above the top slider
// Just off the tallest screen (camera half-height 6): the waiting striker is out of sight.
constexpr float kRestY = 6.4f;

// An object with a position and nothing to draw. The position is local, so with a parent it is
// relative to that parent.
Object* Marker(Runtime& rt, const std::string& name, Vec3 at, Object* parent = nullptr) {
  Object* o = rt.CreateObject(name, parent);
  o->transform.localPosition = at;
  return o;
}

// A higher `order` is drawn on top: the board uses 0, the slider's strip 5 and its knob 6.
Object* Sprite(Runtime& rt, const std::string& name, std::string_view sprite, Vec3 at, int order) {
  Object* o = Marker(rt, name, at);
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->order = order;
  return o;
}

// All four walls share the one audio source on the parent object, so they play the same clip
// through the same source.
void BuildRim(Runtime& rt) {
  Object* rim = rt.CreateObject("Rim");
  auto* sound = rim->AddComponent<engine::AudioSource>();
  sound->clip = assets::kRimHitSound;
  // Four walls whose inner faces bound the playing surface; thick enough that nothing reaches their far side.
  constexpr float kThickness = 0.6f;
  // The centre lies half a thickness outside the surface, which puts the inner face exactly at
  // kSurfaceHalf.
  constexpr float kCentre = bp::kSurfaceHalf + kThickness / 2;
  // Each wall runs on past the surface by a full thickness at both ends, so neighbouring walls
  // overlap in the corners and leave no gap.
  constexpr float kLength = 2 * (bp::kSurfaceHalf + kThickness);
  struct Wall {
    const char* name;
    Vec3 at;
    engine::Vec2 size;
  };
  const Wall walls[] = {{"RimTop", {0, kCentre}, {kLength, kThickness}},
                        {"RimBottom", {0, -kCentre}, {kLength, kThickness}},
                        {"RimLeft", {-kCentre, 0}, {kThickness, kLength}},
                        {"RimRight", {kCentre, 0}, {kThickness, kLength}}};
  for (const Wall& w : walls) {
    Object* wall = Marker(rt, w.name, w.at, rim);
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->size = w.size;
    box->friction = bp::kFriction;
    box->bounciness = bp::kBounciness;
    box->bounceThreshold = bp::kBounceThreshold;
    wall->AddComponent<BoardEdge>()->source = sound;
  }
}

void BuildPockets(Runtime& rt) {
  const struct {
    const char* name;
    float sx, sy;
  } corners[] = {{"PocketTopLeft", -1, 1}, {"PocketTopRight", 1, 1}, {"PocketBottomLeft", -1, -1},
                 {"PocketBottomRight", 1, -1}};
  for (const auto& c : corners) {
    // sx and sy are only signs, so the four pockets are mirror images of one corner distance.
    Vec3 at{c.sx * bp::kPocketCorner, c.sy * bp::kPocketCorner};
    Object* pocket = Marker(rt, c.name, at);
    auto* zone = pocket->AddComponent<engine::CircleCollider2D>();
    zone->radius = bp::kPocketZoneRadius;
    // A trigger reports what enters it without pushing it back, so a piece can move into the
    // pocket.
    zone->isTrigger = true;
    pocket->AddComponent<engine::AudioSource>()->clip = assets::kPocketDropSound;
    pocket->AddComponent<HoleHandler>();
    // Child 0 marks the pocket's mouth on the board art, child 1 the centre where captured objects lie.
    Marker(rt, std::string(c.name) + "Mouth", {0, 0}, pocket);
    // Both markers sit at the pocket's own centre and differ only in their order. Another child
    // created before them would shift the indices.
    Marker(rt, std::string(c.name) + "Center", {0, 0}, pocket);
  }
}

}  // namespace

// Appends one slot for each piece to the manager, in the order of StandardFormation, so "Slot0" is
// the queen's. The list is not cleared first, so call this once for each manager.
void BuildSlots(Runtime& rt, MatchController& manager) {
  int n = 0;
  for (const FormationSlot& s : StandardFormation()) {
    Object* o = Marker(rt, "Slot" + std::to_string(n++), s.at);
    auto* coin = o->AddComponent<CarromCoin>();
    coin->piece = PieceTemplate(s.suit);
    manager.puckPositions.push_back(coin);
  }
}

namespace {

// One player's striker, aim-dot container and placement slider. Bottom is player 1.
Object* BuildPlayerSide(Runtime& rt, bool bottom) {
  const float side = bottom ? -1.0f : 1.0f;
  BuildRestPoint(rt, bottom);
  // The striker starts at the same point as the side's rest marker, 6.4 from the centre, and so
  // out of view.
  Object* striker = BuildSideStriker<OfflineStriker, OfflineStrikerAnimator>(rt, bottom, {0, side * kRestY});
  AddSliderMover<StrikerMover>(BuildSlider(rt, bottom));
  return striker;
}

}  // namespace

// The standard formation: the queen in the middle, six pieces around her in alternating colours, twelve in
// the outer ring with the whites forming a Y whose arms run out from the inner whites.
std::vector<FormationSlot> StandardFormation() {
  // The distance between the centres of two neighbouring pieces: one diameter at the board's scale
  // plus a gap of 0.002.
  const float d = 2 * bp::kPieceNativeRadius * bp::kPieceScale + 0.002f;  // touching, without overlap
  struct Slot {
    PuckColor::Color suit;
    float distance, degrees;
  };
  std::vector<Slot> slots{{PuckColor::RED, 0, 0}};
  // The inner ring starts straight up and goes round in steps of 60 degrees: whites at 90, 210 and
  // 330, blacks at 150, 270 and 390, which is 30.
  for (int k = 0; k < 6; ++k) {
    PuckColor::Color inner = k % 2 == 0 ? PuckColor::WHITE : PuckColor::BLACK;
    slots.push_back({inner, d, 90.0f + 60.0f * k});
  }
  // The outer ring is a hexagon. Its corners lie at 2d behind the inner pieces and repeat their
  // colours, which makes the arms of the Y. The pieces between corners lie at 2d * cos(30), which
  // is sqrt(3) * d, and take the other colour. With the inner ring this gives nine whites, nine
  // blacks and the queen, 19 in all.
  for (int k = 0; k < 6; ++k) {
    PuckColor::Color corner = k % 2 == 0 ? PuckColor::WHITE : PuckColor::BLACK;
    PuckColor::Color edge = k % 2 == 0 ? PuckColor::BLACK : PuckColor::WHITE;
    slots.push_back({corner, 2 * d, 90.0f + 60.0f * k});
    slots.push_back({edge, std::sqrt(3.0f) * d, 120.0f + 60.0f * k});
  }
  std::vector<FormationSlot> formation;
  for (const Slot& s : slots) {
    // Angles run counter-clockwise from the positive x axis, so 90 degrees is towards the top of
    // the board.
    float a = s.degrees * engine::kDegToRad;
    formation.push_back({s.suit, {s.distance * std::cos(a), s.distance * std::sin(a)}});
  }
  return formation;
}

Object* BuildRestPoint(Runtime& rt, bool bottom) {
  return Marker(rt, bottom ? "RestPositionBottom" : "RestPositionTop", {0, (bottom ? -1.0f : 1.0f) * kRestY});
}

// For callers that choose the mover themselves: `addMover` receives the knob, adds its component
// and returns it. The result is used unchecked, so it must not be null. The ends and the base line
// are set only after it returns, so it cannot rely on them.
StrikerMover* BuildSlider(Runtime& rt, bool bottom, const std::function<StrikerMover*(Object*)>& addMover) {
  SliderParts parts = BuildSlider(rt, bottom);
  StrikerMover* mover = addMover(parts.knob);
  mover->leftEnd = parts.leftEnd;
  mover->rightEnd = parts.rightEnd;
  mover->strikerPosition = parts.baseLine;
  return mover;
}

// Collision and sound only, with no picture, for a caller that draws the board in another way or
// not at all.
void BuildBoardBody(Runtime& rt) {
  BuildRim(rt);
  BuildPockets(rt);
}

void BuildBoardSurface(Runtime& rt) {
  ui::Stage(rt, {.backdrop = false});  // the HUD brings the backdrop
  Sprite(rt, "Board", assets::kBoard, {0, 0}, 0);
  BuildBoardBody(rt);
}

// Builds the slider's objects without a mover and returns them, so that different movers can be
// attached to the same parts. The knob starts in the middle of the strip.
SliderParts BuildSlider(Runtime& rt, bool bottom) {
  const float side = bottom ? -1.0f : 1.0f;
  const std::string slider = bottom ? "strikerMoverDown" : "strikerMoverUp";
  Sprite(rt, slider + "Strip", assets::kSliderTrack, {0, side * kSliderY}, 5);
  SliderParts parts;
  parts.leftEnd = Marker(rt, slider + "LeftEnd", {-kBaseLineHalf, side * kSliderY});
  parts.rightEnd = Marker(rt, slider + "RightEnd", {kBaseLineHalf, side * kSliderY});
  parts.baseLine = Marker(rt, slider + "BaseLine", {0, side * kBaseLineY});
  parts.knob = Sprite(rt, slider, assets::kStrikers[0], {0, side * kSliderY}, 6);
  parts.knob->transform.localScale = {0.6f, 0.6f, 0.6f};
  auto* knobCollider = parts.knob->AddComponent<engine::CircleCollider2D>();
  // The native radius matches the unscaled striker picture; the 0.6 scale is set on the object and
  // not worked into this number.
  knobCollider->radius = bp::kStrikerNativeRadius;
  // A trigger, so the knob does not push any piece.
  knobCollider->isTrigger = true;
  parts.knob->AddComponent<engine::AudioSource>()->clip = assets::kSliderSlideSound;
  return parts;
}

void BuildOfflineMatch(Runtime& rt) {
  BuildBoardSurface(rt);

  Object* managerObject = rt.CreateObject("GameManager");
  // The manager has to exist before the slots and strikers, which are written into it. Its lists
  // and striker fields are therefore still unset at the moment the component is added.
  auto* manager = managerObject->AddComponent<OfflineGameManager>();
  BuildSlots(rt, *manager);
  manager->playerStriker = BuildPlayerSide(rt, true);
  manager->opponentStriker = BuildPlayerSide(rt, false);
}

}  // namespace game
