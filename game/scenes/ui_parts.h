#pragma once
// Small builders the scene descriptions share for their UI: an image or a text on an object, and a child that
// fills its parent.
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The light text colour of captions on the game's dark panels and backgrounds.
inline constexpr engine::Color kCaption = engine::Color::Hex(0xfff4e0ff);

engine::Image* AddImage(engine::Object* o, std::string_view sprite, engine::Color color = engine::Color::White());
engine::Text* AddText(engine::Object* o, std::string text, int size, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
// A child of `parent` stretched over all of it.
engine::Object* FillParent(engine::Runtime& rt, const std::string& name, engine::Object* parent);

}  // namespace game
