#include "game/scenes/gallery_scene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_parts.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Runtime;
using engine::Vec2;

constexpr Color kDim = Color::Hex(0x00000099);
constexpr Color kInk = Color::Hex(0x2b1d12ff);  // dark text on light fields and rows

Object* UiObject(Runtime& rt, const std::string& name, Object* parent, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
  Object* o = rt.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Place(anchor, size, offset);
  return o;
}

engine::Button* MakeButton(Runtime& rt, const std::string& name, Object* parent, Vec2 anchor, Vec2 size, Vec2 offset,
                           std::string_view sprite, const std::string& caption) {
  Object* o = UiObject(rt, name, parent, anchor, size, offset);
  AddImage(o, std::string(sprite));
  Object* label = rt.CreateObject(name + " Label", o);
  label->AddComponent<RectTransform>()->Stretch();
  AddText(label, caption, 44, Color::White(), engine::TextAnchor::MiddleCenter, true);
  return o->AddComponent<engine::Button>();
}

// A scrolling grid of pictures with their file names under them.
Object* SpriteGrid(Runtime& rt, const std::string& name, Object* page, const std::vector<std::string_view>& sprites,
                   int columns, Vec2 cell) {
  Object* view = rt.CreateObject(name, page);
  view->AddComponent<RectTransform>()->Stretch(20);
  AddImage(view, "", kDim);
  auto* scroll = view->AddComponent<engine::ScrollView>();
  Object* content = rt.CreateObject(name + " Content", view);
  int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
  float labelHeight = 34;
  auto* contentRect = content->AddComponent<RectTransform>();
  contentRect->anchorMin = {0, 0};
  contentRect->anchorMax = {1, 0};
  contentRect->pivot = {0.5f, 0};
  contentRect->size = {0, rows * (cell.y + labelHeight) + 20};
  scroll->content = contentRect;
  float gap = (1040 - columns * cell.x) / (columns + 1);
  for (size_t i = 0; i < sprites.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Vec2 at{gap + col * (cell.x + gap), 10 + row * (cell.y + labelHeight)};
    Object* pic = UiObject(rt, std::string(sprites[i]), content, {0, 0}, {cell.x, cell.y}, at);
    AddImage(pic, std::string(sprites[i]))->preserveAspect = true;
    Object* label = UiObject(rt, std::string(sprites[i]) + " Name", content, {0, 0},
                             {cell.x + gap, labelHeight}, {at.x - gap / 2, at.y + cell.y});
    AddText(label, std::string(sprites[i]), 17, Color::Hex(0xd8ccb8ff))->wrap = false;
  }
  return view;
}

void SpriteAt(Runtime& rt, Object* parent, const std::string& name, std::string_view sprite, Vec2 at, float scale,
              int order) {
  Object* o = rt.CreateObject(name, parent);
  o->transform.localPosition = {at.x, at.y, 0};
  o->transform.localScale = {scale, scale, 1};
  auto* s = o->AddComponent<engine::SpriteRenderer>();
  s->sprite = std::string(sprite);
  s->order = order;
}

// The board with the pieces in their opening rosette, the strikers below it, and the aiming pictures.
Object* BoardPage(Runtime& rt) {
  Object* page = rt.CreateObject("Board Page");
  SpriteAt(rt, page, "Board Shadow", assets::kBoardShadow, {0, 1.2f}, 0.9f, 1);
  SpriteAt(rt, page, "Board", assets::kBoard, {0, 1.2f}, 0.9f, 2);
  constexpr float kPieceScale = 0.45f * 0.9f;
  float step = 0.21f * 0.9f;
  SpriteAt(rt, page, "Queen", assets::kPieceQueen, {0, 1.2f}, kPieceScale, 5);
  for (int i = 0; i < 18; ++i) {
    bool inner = i < 6;
    float angle = (inner ? i * 60.0f : (i - 6) * 30.0f) * engine::kDegToRad;
    float radius = inner ? step : 2 * step * (i % 2 == 0 ? 1.0f : 0.88f);
    bool white = inner ? i % 2 == 0 : (i - 6) % 2 == 0;
    SpriteAt(rt, page, white ? "White" : "Black", white ? assets::kPieceWhite : assets::kPieceBlack,
             {radius * std::sin(angle), 1.2f + radius * std::cos(angle)}, kPieceScale, 5);
  }
  for (size_t i = 0; i < assets::kStrikers.size(); ++i)
    SpriteAt(rt, page, "Striker " + std::to_string(i), assets::kStrikers[i],
             {-2.4f + 0.68f * static_cast<float>(i), -2.0f}, 0.75f, 5);
  SpriteAt(rt, page, "Slider Track", assets::kSliderTrack, {0, -2.8f}, 1, 5);
  SpriteAt(rt, page, "Slider Knob", assets::kSliderKnob, {0.6f, -2.8f}, 1, 6);
  SpriteAt(rt, page, "Power Indicator", assets::kPowerIndicator, {-1.3f, -3.9f}, 0.8f, 5);
  for (int i = 0; i < 6; ++i)
    SpriteAt(rt, page, "Aim Dot", assets::kAimDot, {0.2f + 0.3f * static_cast<float>(i), -3.6f - 0.15f * i}, 1, 5);
  Object* burst = rt.CreateObject("Celebration", page);
  burst->transform.localPosition = {1.6f, -3.9f, 0};
  auto* particles = burst->AddComponent<engine::ParticleBurst>();
  particles->gravity = -1;
  return page;
}

std::vector<std::string_view> InterfaceSprites() {
  std::vector<std::string_view> s(assets::kBackgrounds.begin(), assets::kBackgrounds.end());
  s.insert(s.end(), {assets::kBoard, assets::kBoardShadow, assets::kPieceWhite, assets::kPieceBlack,
                     assets::kPieceQueen});
  s.insert(s.end(), assets::kStrikers.begin(), assets::kStrikers.end());
  s.insert(s.end(), {assets::kAimDot, assets::kPowerIndicator, assets::kSliderKnob, assets::kSliderTrack});
  s.insert(s.end(), assets::kAvatars.begin(), assets::kAvatars.end());
  s.insert(s.end(), {assets::kIconCoin, assets::kIconGem, assets::kIconTrophy, assets::kIconStar, assets::kIconHome,
                     assets::kIconShare, assets::kIconBack, assets::kIconSound, assets::kIconChat,
                     assets::kButtonGreen, assets::kButtonBlue, assets::kButtonRed, assets::kButtonGrey,
                     assets::kPanel, assets::kToggleOn, assets::kToggleOff, assets::kLoaderRing, assets::kQueenSlot,
                     assets::kWhite});
  return s;
}

std::vector<std::string_view> CardSprites() {
  std::vector<std::string_view> s(assets::kCards.begin(), assets::kCards.end());
  s.push_back(assets::kCardBack);
  return s;
}

// One of each widget: markup text, radial fills at 0.3, buttons (one disabled), a numeric input field, a list.
Object* WidgetsPage(Runtime& rt, Object* canvas) {
  Object* page = UiObject(rt, "Widgets Page", canvas, {0.5f, 0}, {1040, 1700}, {0, 200});
  AddImage(page, std::string(assets::kPanel));
  Object* markup = UiObject(rt, "Markup Text", page, {0.5f, 0}, {940, 220}, {0, 60});
  AddText(markup,
          "Collect <color=#ffffffff>WHITE</color> coins\n"
          "<color=#ff5252ff>Red</color> not recovered, <color=#7cff8aff>wrapped "
          "across lines when the sentence runs past the edge</color>",
          42, Color::Hex(0xd8ccb8ff));

  Object* ring = UiObject(rt, "Loader", page, {0.5f, 0}, {200, 200}, {-300, 320});
  AddImage(ring, "", Color::Hex(0x00000040));
  auto* fill = AddImage(UiObject(rt, "Loader Fill", ring, {0.5f, 0.5f}, {200, 200}),
                        std::string(assets::kLoaderRing));
  fill->filled = true;
  fill->fillAmount = 0.3f;
  Object* avatar = UiObject(rt, "Avatar Fill", page, {0.5f, 0}, {200, 200}, {0, 320});
  auto* avatarFill = AddImage(avatar, std::string(assets::kAvatars[1]));
  avatarFill->filled = true;
  avatarFill->fillAmount = 0.3f;
  Object* plain = UiObject(rt, "Plain Fill", page, {0.5f, 0}, {200, 200}, {300, 320});
  auto* plainFill = AddImage(plain, "", Color::Hex(0x2e7d32ff));
  plainFill->filled = true;
  plainFill->fillAmount = 0.3f;
  AddText(UiObject(rt, "Fill Caption", page, {0.5f, 0}, {900, 50}, {0, 530}), "radial fill 0.3", 30,
          Color::Hex(0xd8ccb8ff));

  auto* enabled = MakeButton(rt, "Play Button", page, {0.5f, 0}, {400, 120}, {-220, 620}, assets::kButtonGreen, "PLAY");
  auto* disabled =
      MakeButton(rt, "Disabled Button", page, {0.5f, 0}, {400, 120}, {220, 620}, assets::kButtonBlue, "DISABLED");
  disabled->interactable = false;
  Object* counter = UiObject(rt, "Click Count", page, {0.5f, 0}, {900, 50}, {0, 750});
  auto* counterText = AddText(counter, "clicks: 0", 30, Color::Hex(0xd8ccb8ff));
  auto clicks = std::make_shared<int>(0);
  enabled->AddListener([counterText, clicks] { counterText->text = "clicks: " + std::to_string(++*clicks); });

  Object* field = UiObject(rt, "Code Field", page, {0.5f, 0}, {600, 110}, {0, 830});
  AddImage(field, std::string(assets::kWhite), Color::Hex(0xfffaf0ff));
  auto* input = field->AddComponent<engine::InputField>();
  input->characterLimit = 4;
  input->numericOnly = true;
  Object* fieldText = rt.CreateObject("Code Field Text", field);
  fieldText->AddComponent<RectTransform>()->Stretch(16);
  input->textComponent = AddText(fieldText, "", 52, kInk);
  Object* hint = rt.CreateObject("Code Field Placeholder", field);
  hint->AddComponent<RectTransform>()->Stretch(16);
  input->placeholder = AddText(hint, "Enter code", 44, Color::Hex(0x2b1d1266));

  Object* list = UiObject(rt, "Chat List", page, {0.5f, 0}, {900, 420}, {0, 1000});
  AddImage(list, std::string(assets::kWhite), Color::Hex(0x3b2a1acc));
  auto* scroll = list->AddComponent<engine::ScrollView>();
  Object* content = rt.CreateObject("Chat List Content", list);
  auto* contentRect = content->AddComponent<RectTransform>();
  contentRect->anchorMin = {0, 0};
  contentRect->anchorMax = {1, 0};
  contentRect->size = {0, 12 * 90};
  scroll->content = contentRect;
  const std::array<const char*, 4> messages = {"Well played!", "Nice shot!", "Oops!", "Good luck!"};
  for (int i = 0; i < 12; ++i) {
    Object* row = UiObject(rt, "Chat Message " + std::to_string(i), content, {0.5f, 0}, {860, 80},
                           {0, 5.0f + 90.0f * i});
    AddImage(row, std::string(assets::kButtonGrey));
    row->AddComponent<engine::Button>();
    Object* label = rt.CreateObject("Chat Message Text", row);
    label->AddComponent<RectTransform>()->Stretch();
    AddText(label, std::to_string(i + 1) + ". " + messages[static_cast<size_t>(i) % messages.size()], 36, kInk);
  }

  Object* toggles = UiObject(rt, "Toggles", page, {0.5f, 0}, {400, 80}, {0, 1450});
  AddImage(UiObject(rt, "Toggle On", toggles, {0.5f, 0.5f}, {160, 80}, {-100, 0}), std::string(assets::kToggleOn));
  AddImage(UiObject(rt, "Toggle Off", toggles, {0.5f, 0.5f}, {160, 80}, {100, 0}), std::string(assets::kToggleOff));

  Object* banner = UiObject(rt, "Foul Banner", page, {0.5f, 0}, {700, 100}, {0, 1560});
  AddImage(banner, std::string(assets::kButtonRed));
  AddText(UiObject(rt, "Foul Banner Text", banner, {0.5f, 0.5f}, {680, 100}), "Foul!", 48, Color::White());
  auto* animator = banner->AddComponent<engine::Animator>();
  animator->AddTrigger("foul", engine::AnimationState::Flash("Foul"));
  enabled->AddListener([animator] { animator->SetTrigger("foul"); });
  return page;
}

}  // namespace

void BuildGallery(Runtime& rt) {
  Object* cam = rt.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  Object* background = rt.CreateObject("Background");
  background->transform.localScale = {1.0417f, 1.0417f, 1};
  background->AddComponent<engine::SpriteRenderer>()->sprite = std::string(assets::kBackgrounds[0]);

  Object* board = BoardPage(rt);
  Object* canvas = rt.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>()->Stretch();
  Object* title = UiObject(rt, "Title", canvas, {0.5f, 0}, {1040, 90}, {0, 20});
  AddText(title, "<color=#ffd54fff>Carrom</color> gallery", 64, kCaption, engine::TextAnchor::MiddleCenter, true);

  std::vector<Object*> pages;
  pages.push_back(board);
  Object* sprites = UiObject(rt, "Sprites Page", canvas, {0.5f, 0}, {1080, 1700}, {0, 200});
  SpriteGrid(rt, "Sprite Grid", sprites, InterfaceSprites(), 4, {220, 220});
  pages.push_back(sprites);
  Object* cards = UiObject(rt, "Cards Page", canvas, {0.5f, 0}, {1080, 1700}, {0, 200});
  SpriteGrid(rt, "Card Grid", cards, CardSprites(), 6, {150, 210});
  pages.push_back(cards);
  pages.push_back(WidgetsPage(rt, canvas));

  const std::array<const char*, 4> tabs = {"Board", "Sprites", "Cards", "Widgets"};
  for (size_t i = 0; i < tabs.size(); ++i) {
    auto* tab = MakeButton(rt, tabs[i], canvas, {0.5f, 0}, {250, 84}, {-390 + 260 * static_cast<float>(i), 110},
                           assets::kButtonBlue, tabs[i]);
    tab->AddListener([pages, i] {
      for (size_t p = 0; p < pages.size(); ++p) pages[p]->SetActive(p == i);
    });
    if (i != 0) pages[i]->SetActive(false);
  }
}

}  // namespace game
