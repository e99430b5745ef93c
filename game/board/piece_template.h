#pragma once
// The piece templates, named as the room service knows them ("White", "Black", "Red"). A copy is a piece in
// play: tag "Puck", sprite, solid collider, body, colour, hit sound and the piece animator, at board scale.
#include "engine/core/template.h"
#include "game/board/puck_color.h"

namespace game {

engine::Template PieceTemplate(PuckColor::Color suit);

}  // namespace game
