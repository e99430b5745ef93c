#pragma once
// A UI text in a TrueType font (an asset by name), `fontSize` in reference pixels, with the colour markup of
// text_markup.h. Lines break at '\n' and, with `wrap`, between words where a line would pass the rect's width.
// The block is placed in the rect by `alignment`, and each line aligned the same way horizontally. The string is
// published as the object's "text" in the report. Texts do not take pointer hits unless raycastTarget is set.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  CARROM_COMPONENT("Text")
  Text() { raycastTarget = false; }

  std::string text;
  std::string font = "font.ttf";
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
  // A block wider or taller than the rect is drawn smaller, keeping its shape, so it stays inside (a long name
  // in a fixed box); otherwise it runs past the rect.
  bool shrinkToFit = false;

  void Draw(Renderer& renderer, const UiRect& rect, Color tint, float alpha) override;
  // Where the last drawn block of text sat (reference pixels); empty before the first draw.
  const UiRect& drawnBlock() const { return drawnBlock_; }

  void Describe(nlohmann::json& entry) const override;
  void Publish(nlohmann::json& fields) const override;

 private:
  UiRect drawnBlock_;
  std::string key_;  // what the cached texture shows
};

}  // namespace engine
