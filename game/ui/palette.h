#pragma once
// The colours the game's interface shares, so a scene names a role rather than a number.
#include "engine/render/color.h"

namespace game::ui {

// Light text on the game's dark panels and backgrounds.
inline constexpr engine::Color kCaption = engine::Color::Hex(0xfff4e0ff);
// Secondary text on dark ground: notes, file names, counters.
inline constexpr engine::Color kSoftCaption = engine::Color::Hex(0xd8ccb8ff);
// Dark text on light fields and rows.
inline constexpr engine::Color kInk = engine::Color::Hex(0x2b1d12ff);
// The see-through black laid over the screen behind a dialog.
inline constexpr engine::Color kShade = engine::Color::Hex(0x000000b0);

}  // namespace game::ui
