#pragma once
// The board's geometry as the computer player reckons a shot: the pockets, the rim's walls where a body's centre
// turns, the image of a point across a wall (a bank aims at the image of where it means to go), where such a path
// meets the wall, and how many pieces stand in a path. Plain functions of plain values.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "game/board/board_physics.h"
#include "game/modes/computer/board_snapshot.h"

namespace game::shot_geometry {

inline constexpr float kStrikerRadius = board_physics::kStrikerNativeRadius * board_physics::kStrikerScale;
inline constexpr float kPieceRadius = board_physics::kPieceNativeRadius * board_physics::kPieceScale;
inline constexpr float kContact = kStrikerRadius + kPieceRadius;  // the striker's and a piece's centres touching
inline constexpr engine::Vec2 kPockets[] = {{-board_physics::kPocketCorner, board_physics::kPocketCorner},
                                            {board_physics::kPocketCorner, board_physics::kPocketCorner},
                                            {-board_physics::kPocketCorner, -board_physics::kPocketCorner},
                                            {board_physics::kPocketCorner, -board_physics::kPocketCorner}};

enum class Wall { Left, Right, Bottom, Top };
inline constexpr Wall kWalls[] = {Wall::Left, Wall::Right, Wall::Bottom, Wall::Top};

float Dot(engine::Vec2 a, engine::Vec2 b);
// The distance from p to the segment a-b.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);
// The image of p across a wall, for a body of radius r: its centre turns where the body touches the wall.
engine::Vec2 Mirror(engine::Vec2 p, Wall wall, float r);
// Where the path from `from` towards `image` (an image across `wall`) turns at that wall; nothing when it meets
// the wall too near a corner, where the pockets are, or not at all.
std::optional<engine::Vec2> Bounce(engine::Vec2 from, engine::Vec2 image, Wall wall, float r);
// Pieces other than those at `skip` whose centres lie within `width` of the segment a-b.
int InTheWay(const std::vector<BoardSnapshot::Piece>& pieces, engine::Vec2 a, engine::Vec2 b, float width,
             std::initializer_list<engine::Vec2> skip);

}  // namespace game::shot_geometry
