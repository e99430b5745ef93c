#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// white.png at scale s covers 16 / 200 * s board units, 192 pixels per unit on screen.

void ExpectColor(Pixel p, int r, int g, int b) {
  EXPECT_NEAR(p.r, r, 2);
  EXPECT_NEAR(p.g, g, 2);
  EXPECT_NEAR(p.b, b, 2);
}

using RendererScreenshot = RenderFixture;

TEST_F(RendererScreenshot, DrawsSpritesByOrderThenTheUiOnTop) {
  // A red square at the board centre (1 unit = 192 px wide), a blue one drawn over its right half by a higher
  // order although created first, a hidden green one, and a UI panel in the top left corner.
  Square({0.5f, 0}, 12.5f, Color::Hex(0x0000ffff), 2);
  Square({0, 0}, 12.5f, Color::Hex(0xff0000ff), 1);
  Square({0, 2}, 12.5f, Color::Hex(0x00ff00ff), 3)->SetActive(false);
  Object* panel = rt_.CreateObject("Panel");
  panel->AddComponent<RectTransform>()->Place({0, 0}, {100, 50});
  panel->AddComponent<Image>()->color = Color::Hex(0xffff00ff);
  rt_.Flush();
  Shoot();
  ASSERT_EQ(image_->w, Screen::kReferenceWidth);
  ASSERT_EQ(image_->h, Screen::kReferenceHeight);
  ExpectColor(At(540 - 60, 960), 255, 0, 0);      // red, left of the blue square
  ExpectColor(At(540 + 60, 960), 0, 0, 255);      // blue covers red
  ExpectColor(At(540, 960 - 2 * 192), 16, 12, 10);  // the inactive green square is not drawn
  ExpectColor(At(10, 10), 255, 255, 0);           // UI over everything
  ExpectColor(At(10, 60), 16, 12, 10);
}

TEST_F(RendererScreenshot, TurnedCameraTurnsTheBoardNotTheUi) {
  Camera::main()->object()->transform.localRotation = 180;
  Square({0, 3}, 5, Color::Hex(0xff0000ff), 0);
  Object* panel = rt_.CreateObject("Panel");
  panel->AddComponent<RectTransform>()->Place({0, 0}, {100, 50});
  panel->AddComponent<Image>()->color = Color::Hex(0xffff00ff);
  rt_.Flush();
  Shoot();
  ExpectColor(At(540, 960 + 3 * 192), 255, 0, 0);  // board y = 3 is below the centre when turned
  ExpectColor(At(540, 960 - 3 * 192), 16, 12, 10);
  ExpectColor(At(10, 10), 255, 255, 0);
}

TEST_F(RendererScreenshot, MissingSpriteIsLoggedOnceAndDrawsNothing) {
  Object* o = rt_.CreateObject("Ghost");
  o->AddComponent<SpriteRenderer>()->sprite = "no_such_picture.png";
  rt_.Flush();
  Shoot();
  Shoot();
  ExpectColor(At(540, 960), 16, 12, 10);
  auto mentions = std::count_if(Log::Lines().begin(), Log::Lines().end(), [](const std::string& line) {
    return line.find("no_such_picture.png") != std::string::npos;
  });
  EXPECT_EQ(mentions, 1);
}

TEST_F(RendererScreenshot, HeadlessFramesDrawOnlyWhenAScreenshotIsDue) {
  Renderer& renderer = rt_.Service<Renderer>();
  rt_.Tick(1.0f / 60);
  rt_.Tick(1.0f / 60);
  EXPECT_EQ(renderer.drawnFrames(), 0);
  renderer.RequestScreenshot(shot_.string());
  rt_.Tick(1.0f / 60);
  EXPECT_EQ(renderer.drawnFrames(), 1);
  EXPECT_TRUE(std::filesystem::exists(shot_));
  rt_.Tick(1.0f / 60);
  EXPECT_EQ(renderer.drawnFrames(), 1);
}

// A panel and a number over a still board: what later frames take from the cached layer, and a window that
// shows an unchanged picture is not drawn again.
Text* StillInterface(Runtime& rt, const std::string& number) {
  Object* panel = rt.CreateObject("Panel");
  panel->AddComponent<RectTransform>()->Place({40, 40}, {600, 300});
  panel->AddComponent<Image>()->color = Color::Hex(0x3050a0c0);
  Object* label = rt.CreateObject("Label", panel);
  label->AddComponent<RectTransform>()->Place({40, 40}, {600, 300});
  Text* text = label->AddComponent<Text>();
  text->text = number;
  text->fontSize = 120;
  rt.Flush();
  return text;
}

std::vector<Uint8> Pixels(const SDL_Surface* image) {
  const auto* p = static_cast<const Uint8*>(image->pixels);
  return {p, p + image->pitch * image->h};
}

// The pixels of one frame of a runtime of its own, drawn afresh: a red square (white.png at `scale`) under what
// `build` adds.
template <class Build>
std::vector<Uint8> DrawnAfresh(const std::filesystem::path& shot, float scale, Build build) {
  Runtime fresh;
  Runtime::Scope scope(fresh);
  fresh.CreateObject("Main Camera")->AddComponent<Camera>();
  Object* square = fresh.CreateObject("Square");
  square->transform.localScale = {scale, scale, 1};
  auto* sprite = square->AddComponent<SpriteRenderer>();
  sprite->sprite = "white.png";
  sprite->tint = Color::Hex(0xff0000ff);
  sprite->order = 1;
  build(fresh);
  if (!fresh.Service<Renderer>().SaveScreenshot(shot.string())) return {};
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  SDL_Surface* direct = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(loaded);
  std::vector<Uint8> pixels = direct ? Pixels(direct) : std::vector<Uint8>{};
  SDL_FreeSurface(direct);
  return pixels;
}

TEST_F(RendererScreenshot, ANumberChangedInACachedInterfaceShowsAsIfDrawnAfresh) {
  Square({0, 0}, 12.5f, Color::Hex(0xff0000ff), 1);
  Text* text = StillInterface(rt_, "111");
  Shoot();
  Shoot();  // the panel and "111" now come from the layer
  text->text = "777";  // the same size: its new texture may take the old one's address
  Shoot();
  std::vector<Uint8> changed = Pixels(image_);
  Shoot();
  EXPECT_TRUE(Pixels(image_) == changed);

  EXPECT_TRUE(DrawnAfresh(shot_, 12.5f, [](Runtime& fresh) { StillInterface(fresh, "777"); }) == changed);
}

// A panel that fades as one over a red board: an opaque back with a green front on it, at half opacity. Each part
// faded on its own would let the back show through the front; the panel faded whole shows only the front over
// the board. Once the fade is over, the frames (now drawn from the panel's picture) are those drawn afresh.
Object* FadingPanel(Runtime& rt, float alpha) {
  Object* panel = rt.CreateObject("Panel");
  auto* rect = panel->AddComponent<RectTransform>();
  rect->Place({0.5f, 0.5f}, {600, 400});
  rect->alpha = alpha;
  rect->fadeAsOne = true;
  panel->AddComponent<Image>()->color = Color::Hex(0x0000ffff);
  Object* front = rt.CreateObject("Front", panel);
  front->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {200, 200});
  front->AddComponent<Image>()->color = Color::Hex(0x00ff00ff);
  rt.Flush();
  return panel;
}

TEST_F(RendererScreenshot, APanelFadingAsOneShowsNoneOfItsPartsThroughTheOthers) {
  Square({0, 0}, 100, Color::Hex(0xff0000ff), 1);  // 8 units: the whole width, y 192 to 1728
  Object* panel = FadingPanel(rt_, 0.5f);
  for (int frame = 0; frame < 3; ++frame) {  // the panel's picture made, then reused
    Shoot();
    ExpectColor(At(540, 960), 127, 128, 0);  // the front over the board, not over the back
    ExpectColor(At(300, 800), 127, 0, 128);  // the back over the board
    ExpectColor(At(100, 300), 255, 0, 0);    // the board alone
  }
  panel->GetComponent<RectTransform>()->alpha = 1;
  Shoot();
  Shoot();
  Shoot();  // the layer starts from the panel's picture
  std::vector<Uint8> faded = Pixels(image_);

  EXPECT_TRUE(DrawnAfresh(shot_, 100, [](Runtime& fresh) { FadingPanel(fresh, 1); }) == faded);
}

// Needs no display: SDL's offscreen video driver gives the window, and its software renderer draws into it (a
// graphics driver's libraries would be loaded, and keep what they allocate, for an accelerated one).
TEST_F(RendererScreenshot, AWindowShowingAnUnchangedPictureIsNeitherDrawnNorPresented) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("still", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  Renderer& renderer = rt_.Service<Renderer>();
  ASSERT_TRUE(renderer.AttachWindow(window));
  Object* square = Square({0, 0}, 12.5f, Color::Hex(0xff0000ff), 1);
  Text* text = StillInterface(rt_, "111");
  auto presentedAfter = [&](int frames) {
    for (int i = 0; i < frames; ++i) rt_.Tick(1.0f / 60);
    return renderer.presentedFrames();
  };
  EXPECT_EQ(presentedAfter(5), 1);
  text->text = "112";
  EXPECT_EQ(presentedAfter(5), 2);
  square->transform.localPosition = {0.5f, 0, 0};
  EXPECT_EQ(presentedAfter(5), 3);
  SDL_Event exposed{};  // the window system asks for the picture again
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  EXPECT_EQ(presentedAfter(5), 4);
  renderer.DetachWindow();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
