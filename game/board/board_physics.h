#pragma once
// The board's physical values, in board units (1 unit = 15.1 cm of a 74 cm playing surface) and seconds.
// Sizes come from the real game; the rest is tuned so a full pull carries the striker up the board and back,
// a break settles within a few seconds and pieces scatter the way carrom men do.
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

// Rolling loss of a powdered board. Box2D's damping takes speed off in proportion to the distance travelled
// (dv/dx = -damping), which plays like sliding friction over a shot's length. 2.2 per second brings every one
// of a thousand random full-power shots to exact rest within 4.5 s, and still lets a full pull (22.5 units/s)
// climb the board, come off the top rim and run back past its own base line.
inline constexpr float kLinearDamping = 2.2f;
// Spin picked up from glancing hits dies away within about two seconds.
inline constexpr float kAngularDamping = 3.0f;
// Lacquered wood on wood: low friction, so glancing hits cut pieces away at an angle instead of dragging them.
inline constexpr float kFriction = 0.1f;
// Box2D takes the larger restitution of the two sides, so one value serves piece, striker and rim: lively
// piece-on-piece hits and a rim that gives back most of a shot.
inline constexpr float kBounciness = 0.7f;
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
