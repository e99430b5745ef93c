#pragma once
// The board's physical values, in board units (1 unit = 15.1 cm of a 74 cm playing surface) and seconds.
// Sizes come from the real game; the rest is tuned so a soft shot stays short, a full pull carries the striker
// up the board and back, a break scatters the pieces over the whole board and everything rests within 4 s.
namespace game::board_physics {

// Playing surface and rim: the inner faces of the rim walls stand at +/- kSurfaceHalf.
inline constexpr float kSurfaceHalf = 2.45f;
inline constexpr float kFrameHalf = 2.75f;

// Pieces: 3.18 cm across -> radius 0.105 at the board scale 0.45 of a native radius 0.2333.
inline constexpr float kPieceNativeRadius = 0.2333f;
inline constexpr float kPieceScale = 0.45f;
// Striker: 4.13 cm across -> radius 0.137 at the scale 0.4 of a native radius 0.3425.
inline constexpr float kStrikerNativeRadius = 0.3425f;
inline constexpr float kStrikerScale = 0.4f;
// The touch area is where a finger grabs the striker: the whole drawn striker and about a finger's width around
// it (7 mm on a phone). The blocking rule ignores it and asks the striker's own collider.
inline constexpr float kTouchAreaNativeRadius = 1.75f * kStrikerNativeRadius;

// Masses in units of a piece (5.5 g): the striker weighs about 2.8 pieces (15 g).
inline constexpr float kPieceMass = 1.0f;
inline constexpr float kStrikerMass = 2.8f;

// Sliding friction of a powdered board, as the deceleration it gives (units/s^2): a constant force, so a body
// slows evenly and stops dead instead of creeping, with no damping on top. The pieces get a carrom man's
// 1.2 m/s^2 (mu about 0.12), so a break carries them across the board. The striker is braked harder, 3 m/s^2:
// the softest shot that fires (a pull of 0.41, 6.2 units/s) then stays under a unit (0.9), while a full pull
// (22.5 units/s) still climbs the board, comes off the top rim and runs back past its own base line.
inline constexpr float kPieceSlidingFriction = 8.0f;
inline constexpr float kStrikerSlidingFriction = 20.0f;
// Lacquered wood on wood: low friction, so glancing hits cut pieces away at an angle instead of dragging them.
inline constexpr float kFriction = 0.1f;
// Box2D takes the larger restitution of the two sides, so one value serves piece, striker and rim. Hard, lively
// hits: the formation is a packed lattice, and at 0.7 a break lost two thirds of the striker's energy in its
// first step and no piece got further than 0.3 below the centre line; at 0.95 the pieces keep most of it and
// scatter over both halves.
inline constexpr float kBounciness = 0.95f;
// Below this relative speed contacts do not bounce, so pieces resting against each other settle.
inline constexpr float kBounceThreshold = 0.3f;

// Pockets (4.45 cm across, radius 0.147) at the corners. The capture zone is small: a piece is captured once its
// centre reaches about the pocket's edge.
inline constexpr float kPocketCorner = 2.30f;
inline constexpr float kPocketRadius = 0.147f;
inline constexpr float kPocketZoneRadius = 0.045f;

// Launch velocity per unit of pull; a full pull of 1.5 gives 22.5 units/s (3.4 m/s).
inline constexpr float kShootingPower = 15.0f;

}  // namespace game::board_physics
