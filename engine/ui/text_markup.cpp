/*
 * Scans the string once, keeping a stack of open colours and the text gathered since the last
 * colour change. A valid opening or closing tag flushes that text under the colour on top of the
 * stack before changing the stack.
 */
#include "engine/ui/text_markup.h"

#include <cctype>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

// Accepts exactly 6 or 8 hex digits, so the value fits in 32 bits.
std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  unsigned value = 0;
  for (char c : hex) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                          : std::tolower(c) - 'a' + 10);
  }
  // Six digits get an opaque alpha appended: ff8000 becomes 0xff8000ff.
  if (hex.size() == 6) value = value << 8 | 0xff;
  return Color::Hex(value);
}

}  // namespace

std::vector<TextRun> ParseMarkup(const std::string& source) {
  std::vector<TextRun> runs;
  std::vector<Color> open;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    std::optional<Color> c;
    if (!open.empty()) c = open.back();
    // Merging equal colours keeps a tag pair with nothing inside from splitting a run.
    if (!runs.empty() && runs.back().color == c)
      runs.back().text += current;
    else
      runs.push_back({current, c});
    current.clear();
  };
  std::string_view s = source;
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, kOpen.size(), kOpen) == 0) {
      size_t end = s.find('>', i);
      auto color = end == std::string_view::npos ? std::nullopt
                                                 : ParseHexColor(s.substr(i + kOpen.size(), end - i - kOpen.size()));
      if (color) {
        // Must come before the push, or the earlier text would take the new colour.
        flush();
        open.push_back(*color);
        i = end + 1;
        continue;
      }
    } else if (s.compare(i, kClose.size(), kClose) == 0 && !open.empty()) {
      flush();
      open.pop_back();
      i += kClose.size();
      continue;
    }
    // A malformed tag also lands here: its '<' is kept and the scan resumes at the next character.
    current += s[i++];
  }
  flush();
  return runs;
}

std::string StripMarkup(const std::string& source) {
  std::string plain;
  for (const TextRun& r : ParseMarkup(source)) plain += r.text;
  return plain;
}

}  // namespace engine
