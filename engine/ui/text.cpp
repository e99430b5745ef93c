#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/published_fields.h"
#include "engine/render/renderer.h"
#include "engine/ui/text_markup.h"

namespace engine {
namespace {

struct Segment {
  // Neighbouring tokens of one colour share a segment, and x is its start within the line before
  // alignment.
  std::string text;
  SDL_Color color;
  int x = 0;
};

struct Line {
  std::vector<Segment> segments;
  int width = 0;
};

// Empty strings and failed measurements count as zero width.
int Measure(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Splits the runs into lines of same-coloured segments, breaking at '\n' and, when maxWidth > 0, between words.
std::vector<Line> Layout(TTF_Font* font, const std::vector<TextRun>& runs, SDL_Color base, int maxWidth) {
  std::vector<Line> lines(1);
  auto place = [&](const std::string& token, SDL_Color color) {
    Line* line = &lines.back();
    size_t visible = token.find_last_not_of(' ');
    int tokenWidth = Measure(font, token);
    // The word is measured without its trailing spaces, so spaces that alone would pass the limit
    // do not push it to the next line.
    int wordWidth = visible == std::string::npos ? 0 : Measure(font, token.substr(0, visible + 1));
    // Requiring a non-empty line keeps a word wider than maxWidth from leaving a blank line before
    // it. At width 80 and maxWidth 100, a word of 30 wraps because 110 > 100.
    if (maxWidth > 0 && line->width > 0 && line->width + wordWidth > maxWidth) {
      lines.emplace_back();
      line = &lines.back();
    }
    Segment* last = line->segments.empty() ? nullptr : &line->segments.back();
    bool sameColor = last && last->color.r == color.r && last->color.g == color.g && last->color.b == color.b &&
                     last->color.a == color.a;
    if (sameColor)
      last->text += token;
    else
      line->segments.push_back({token, color, line->width});
    line->width += tokenWidth;
  };
  for (const TextRun& run : runs) {
    SDL_Color color = run.color ? ToSdlColor(*run.color) : base;
    std::string token;
    // The loop runs one step past the end, where '\0' stands for the end of the run and places the
    // last token.
    for (size_t i = 0; i <= run.text.size(); ++i) {
      char c = i < run.text.size() ? run.text[i] : '\0';
      // A token is a word plus the spaces after it, so it ends where a new word starts: "a  b"
      // gives "a  " and "b".
      bool endOfWord = c == '\0' || c == '\n' || (c != ' ' && !token.empty() && token.back() == ' ');
      if (endOfWord && !token.empty()) {
        place(token, color);
        token.clear();
      }
      if (c == '\n') lines.emplace_back();
      else if (c != '\0') token += c;
    }
  }
  // Trailing spaces do not count towards alignment.
  for (Line& line : lines)
    if (!line.segments.empty()) {
      const Segment& s = line.segments.back();
      // For a segment of spaces only, find_last_not_of gives npos, npos + 1 wraps to 0, and the
      // line ends at s.x.
      line.width = s.x + Measure(font, s.text.substr(0, s.text.find_last_not_of(' ') + 1));
    }
  return lines;
}

// Relies on TextAnchor listing three rows of three: MiddleRight is 5, so its column 5 % 3 = 2
// gives 1.0 and its row 5 / 3 = 1 gives 0.5.
float AlignShare(TextAnchor a, bool horizontal) {
  int i = static_cast<int>(a);
  int k = horizontal ? i % 3 : i / 3;
  return k * 0.5f;
}

SDL_Surface* Render(TTF_Font* font, const std::vector<Line>& lines, int lineHeight, TextAnchor alignment) {
  // Width and height start at 1 so that blank text still yields a surface with pixels.
  int width = 1;
  for (const Line& l : lines) width = std::max(width, l.width);
  int height = std::max(1, lineHeight * static_cast<int>(lines.size()));
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The widest line sets the block's width; a line of 200 in a block of 300 starts at 50 when
    // centred.
    int lineX = static_cast<int>(std::lround((width - lines[i].width) * AlignShare(alignment, true)));
    for (const Segment& s : lines[i].segments) {
      // Nothing to draw, and the segments after it already carry its width in their x.
      if (s.text.find_first_not_of(' ') == std::string::npos) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, s.text.c_str(), s.color);
      if (!glyphs) continue;
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);  // segments never overlap: copy alpha as it is
      SDL_Rect at{lineX + s.x, static_cast<int>(i) * lineHeight, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, block, &at);
      SDL_FreeSurface(glyphs);
    }
  }
  return block;
}

}  // namespace

void Text::Draw(Renderer& renderer, const UiRect& rect, Color tint, float alpha) {
  drawnBlock_ = {rect.x + rect.w * AlignShare(alignment, true), rect.y + rect.h * AlignShare(alignment, false), 0,
                 0};
  float a = color.a * tint.a * alpha;
  if (text.empty() || a <= 0 || fontSize <= 0) return;
  TTF_Font* ttf = renderer.fonts().Get(font, fontSize);
  if (!ttf) return;
  Vec2 scale{1, 1};
  if (auto* rt = GetComponent<RectTransform>()) scale = rt->Scale();
  if (scale.x <= 0 || scale.y <= 0) return;
  int wrapWidth = wrap ? static_cast<int>(rect.w / scale.x) : 0;
  SDL_Color base = ToSdlColor({color.r, color.g, color.b, 1});
  int lineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(ttf) * lineSpacing));
  // Rebuilt in place every frame, so it allocates only when the text grows.
  key_.assign(text);
  for (int part : {fontSize, wrapWidth, static_cast<int>(alignment), lineHeight, int{base.r}, int{base.g}, int{base.b}})
    (key_ += '\x1f') += std::to_string(part);
  key_ += '\x1f';
  key_ += font;
  SDL_Texture* tex = renderer.CachedTexture(this, key_, [&] {
    return Render(ttf, Layout(ttf, ParseMarkup(text), base, wrapWidth), lineHeight, alignment);
  });
  if (!tex) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  float w = tw * scale.x, h = th * scale.y;
  if (shrinkToFit && w > 0 && h > 0 && (w > rect.w || h > rect.h)) {
    const float fit = std::min(rect.w / w, rect.h / h);
    w *= fit;
    h *= fit;
  }
  SDL_FRect dst{rect.x + (rect.w - w) * AlignShare(alignment, true), rect.y + (rect.h - h) * AlignShare(alignment, false),
                w, h};
  SpriteDraw d;
  d.texture = tex;
  d.dst = dst;
  d.tint = ToSdlColor({tint.r, tint.g, tint.b, a});
  renderer.Add(d);
  drawnBlock_ = {dst.x, dst.y, dst.w, dst.h};
}

void Text::Describe(nlohmann::json& entry) const { entry["text"] = text; }

CARROM_PUBLISH(Text, CARROM_FIELD(fontSize), CARROM_FIELD(color))

}  // namespace engine
