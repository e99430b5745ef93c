#pragma once
// The colour markup of game texts: "<color=#rrggbbaa>...</color>" (or #rrggbb), which may nest. Parsing splits a
// string into runs of one colour each; a run without a colour uses the Text's own. Anything that is not a
// well-formed colour tag, and a closing tag with nothing open, stays in the text as written; a tag left open
// colours the rest of the string.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct TextRun {
  std::string text;
  std::optional<Color> color;
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseMarkup(const std::string& source);
std::string StripMarkup(const std::string& source);

}  // namespace engine
