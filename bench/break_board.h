#pragma once
// The engine's standard break: a walled board with a hexagonal cluster of 19 pieces round the centre and the
// striker on its base line, shot straight up. bench_engine times it natively (through the runtime and as bare
// Box2D); the page runs the same break through its runtime (carrom_bench_break), so the two figures compare.
#include <box2d/box2d.h>

#include <vector>

namespace engine {
class Runtime;
}

namespace bench {

constexpr float kPieceRadius = 0.105f, kStrikerRadius = 0.137f, kHalf = 2.45f, kWall = 0.3f;
constexpr float kBreakSpeed = 25.0f;
constexpr int kBreakSteps = 300;  // 6 s of game time at the fixed step

struct Placement {
  b2Vec2 p;
  bool striker;
};

// The 19 pieces as a carrom break sets them, then the striker.
std::vector<Placement> BreakLayout();
// Builds the walls, the pieces and the striker in `rt`, flushes, and sets the striker moving.
void SetUpBreak(engine::Runtime& rt);

}  // namespace bench
