#include "game/scenes/gallery_scene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Runtime;
using engine::Vec2;

constexpr Color kDim = Color::Hex(0x00000099);

// A scrolling grid of pictures with their file names under them.
void SpriteGrid(const std::string& name, Object* page, const std::vector<std::string_view>& sprites, int columns,
                Vec2 cell) {
  engine::ScrollView* scroll = ui::ScrollPanel(page, {.name = name, .place = ui::Fill(20), .color = kDim});
  engine::RectTransform* content = scroll->content;
  // Rounds up so that a part-filled last row counts: 10 sprites in 4 columns give (10 + 3) / 4 = 3
  // rows. An empty list gives 0 rows. The column count must be positive.
  const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
  const float labelHeight = 34;
  content->pivot = {0.5f, 0};  // top at the viewport's top already while the page is hidden
  // Each row is a cell plus its label, and the extra 20 is a margin of 10 above the first row and
  // 10 below the last.
  content->size = {0, rows * (cell.y + labelHeight) + 20};
  // The 1040 is the 1080 page less the 20 margin that ui::Fill leaves on each side. What the cells
  // do not use is shared by the gaps between them and at both edges: 4 columns of 220 leave 160 /
  // 5 = 32, and 6 columns of 150 leave 140 / 7 = 20. Cells wider in total than 1040 would make the
  // gap negative.
  const float gap = (1040 - columns * cell.x) / (columns + 1);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // In the 4-column grid the cells start at x = 32, 284, 536 and 788, and the last one ends at
    // 1008, again 32 from the edge.
    const Vec2 at{gap + col * (cell.x + gap), 10 + row * (cell.y + labelHeight)};
    const std::string file(sprites[i]);
    ui::Image(content->object(), {.name = file,
                                  .place = ui::Anchored({0, 0}, cell, at),
                                  .sprite = sprites[i],
                                  .preserveAspect = true});
    // The label is one gap wider than its picture and starts half a gap to the left, so it stays
    // centred and long names get more room. Neighbouring labels meet without overlapping: with a
    // gap of 32 the first runs from 16 to 268, where the second begins.
    ui::Text(content->object(), {.name = file + " Name",
                                 .place = ui::Anchored({0, 0}, {cell.x + gap, labelHeight},
                                                       {at.x - gap / 2, at.y + cell.y}),
                                 .text = file,
                                 .size = 17,
                                 .color = ui::kSoftCaption,
                                 .wrap = false});
  }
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
  // Everything on this page is a child of one root, so the tab can switch the board, pieces and
  // burst together.
  Object* page = rt.CreateObject("Board Page");
  SpriteAt(rt, page, "Board Shadow", assets::kBoardShadow, {0, 1.2f}, 0.9f, 1);
  SpriteAt(rt, page, "Board", assets::kBoard, {0, 1.2f}, 0.9f, 2);
  // Piece size and spacing both carry the board's scale of 0.9; if the board is resized, these
  // factors must follow or the rosette will no longer fit it.
  constexpr float kPieceScale = 0.45f * 0.9f;
  float step = 0.21f * 0.9f;
  SpriteAt(rt, page, "Queen", assets::kPieceQueen, {0, 1.2f}, kPieceScale, 5);
  for (int i = 0; i < 18; ++i) {
    bool inner = i < 6;
    // Pieces 0 to 5 form the inner ring, 60 degrees apart; pieces 6 to 17 form the outer one, 30
    // degrees apart. Sine goes to x and cosine to y, so angle 0 points straight up and the angles
    // run clockwise.
    float angle = (inner ? i * 60.0f : (i - 6) * 30.0f) * engine::kDegToRad;
    // The inner radius is 0.189. In the outer ring even pieces sit at 0.378, the corners of a
    // hexagon, and odd ones at about 0.333. The factor 0.88 is slightly more than cos 30 = 0.866,
    // which puts the odd pieces near the middles of the hexagon's sides.
    float radius = inner ? step : 2 * step * (i % 2 == 0 ? 1.0f : 0.88f);
    // Colours alternate in both rings, giving 3 + 6 = 9 of each. In the outer ring the whites fall
    // on the corners: piece 6 is white at the top, piece 7 black at 30 degrees.
    bool white = inner ? i % 2 == 0 : (i - 6) % 2 == 0;
    SpriteAt(rt, page, white ? "White" : "Black", white ? assets::kPieceWhite : assets::kPieceBlack,
             {radius * std::sin(angle), 1.2f + radius * std::cos(angle)}, kPieceScale, 5);
  }
  for (size_t i = 0; i < assets::kStrikers.size(); ++i)
    SpriteAt(rt, page, "Striker " + std::to_string(i), assets::kStrikers[i],
             {-2.4f + 0.68f * static_cast<float>(i), -2.0f}, 0.75f, 5);
  SpriteAt(rt, page, "Slider Track", assets::kSliderTrack, {0, -2.8f}, 1, 5);
  // One order above the track, so that the knob is drawn over it.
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
                     assets::kIconSettings, assets::kIconStore, assets::kIconFriends, assets::kIconPlay,
                     assets::kIconVibrate, assets::kIconClose, assets::kIconClock, assets::kIconGlobe,
                     assets::kIconHeart, assets::kIconCards, assets::kIconSchool, assets::kIconComputer,
                     assets::kButtonGreen, assets::kButtonBlue, assets::kButtonRed, assets::kButtonGrey,
                     assets::kButtonGold, assets::kButtonRound, assets::kSelectorRing, assets::kBadge, assets::kCard,
                     assets::kPanel, assets::kToggleOn, assets::kToggleOff, assets::kLoaderRing, assets::kQueenSlot,
                     assets::kWhite});
  return s;
}

// The card back is not part of kCards, so it is appended and takes the last cell.
std::vector<std::string_view> CardSprites() {
  std::vector<std::string_view> s(assets::kCards.begin(), assets::kCards.end());
  s.push_back(assets::kCardBack);
  return s;
}

// One of each widget: markup text, radial fills at 0.3, buttons (one disabled), a numeric input field, a list,
// toggles and a flashing banner.
Object* WidgetsPage(Object* canvas) {
  Object* page = ui::Panel(canvas, {.name = "Widgets Page",
                                    .place = ui::Anchored({0.5f, 0}, {1040, 1700}, {0, 200}),
                                    .sprite = assets::kPanel});
  ui::Text(page, {.name = "Markup Text",
                  .place = ui::Anchored({0.5f, 0}, {940, 220}, {0, 60}),
                  .text = "Collect <color=#ffffffff>WHITE</color> coins\n"
                          "<color=#ff5252ff>Red</color> not recovered, <color=#7cff8aff>wrapped "
                          "across lines when the sentence runs past the edge</color>",
                  .size = 42,
                  .color = ui::kSoftCaption});

  // The same 0.3 fill is shown on a ring, on an avatar and on a plain coloured image without a
  // sprite, so the three can be compared side by side. The dim panel marks the full area of the
  // ring.
  Object* ring = ui::Panel(page, {.name = "Loader",
                                  .place = ui::Anchored({0.5f, 0}, {200, 200}, {-300, 320}),
                                  .color = Color::Hex(0x00000040)});
  ui::Image(ring, {.name = "Loader Fill",
                   .place = ui::Anchored({0.5f, 0.5f}, {200, 200}),
                   .sprite = assets::kLoaderRing,
                   .fill = 0.3f});
  ui::Image(page, {.name = "Avatar Fill",
                   .place = ui::Anchored({0.5f, 0}, {200, 200}, {0, 320}),
                   .sprite = assets::kAvatars[1],
                   .fill = 0.3f});
  ui::Image(page, {.name = "Plain Fill",
                   .place = ui::Anchored({0.5f, 0}, {200, 200}, {300, 320}),
                   .color = Color::Hex(0x2e7d32ff),
                   .fill = 0.3f});
  ui::Text(page, {.name = "Fill Caption",
                  .place = ui::Anchored({0.5f, 0}, {900, 50}, {0, 530}),
                  .text = "radial fill 0.3",
                  .size = 30,
                  .color = ui::kSoftCaption});

  engine::Button* play = ui::Button(page, {.name = "Play Button",
                                           .place = ui::Anchored({0.5f, 0}, {400, 120}, {-220, 620}),
                                           .sprite = assets::kButtonGreen,
                                           .label = "PLAY"});
  ui::Button(page, {.name = "Disabled Button",
                    .place = ui::Anchored({0.5f, 0}, {400, 120}, {220, 620}),
                    .label = "DISABLED",
                    .interactable = false});
  engine::Text* counter = ui::Text(page, {.name = "Click Count",
                                          .place = ui::Anchored({0.5f, 0}, {900, 50}, {0, 750}),
                                          .text = "clicks: 0",
                                          .size = 30,
                                          .color = ui::kSoftCaption});
  // The count lives on the heap because the listener outlives this function. Sharing it also means
  // that copies of the listener would go on counting in the same place, which an int captured by
  // value would not do.
  auto clicks = std::make_shared<int>(0);
  play->AddListener([counter, clicks] { counter->text = "clicks: " + std::to_string(++*clicks); });

  ui::InputField(page, {.name = "Code Field",
                        .place = ui::Anchored({0.5f, 0}, {600, 110}, {0, 830}),
                        .placeholder = "Enter code",
                        .characterLimit = 4,
                        .numericOnly = true});

  const std::array<const char*, 4> messages = {"Well played!", "Nice shot!", "Oops!", "Good luck!"};
  std::vector<std::string> rows;
  // The four messages repeat down the twelve rows: row 5 has i = 4 and 4 % 4 = 0, so it reads "5.
  // Well played!".
  for (size_t i = 0; i < 12; ++i) rows.push_back(std::to_string(i + 1) + ". " + messages[i % messages.size()]);
  ui::List(page, {.name = "Chat List",
                  .place = ui::Anchored({0.5f, 0}, {900, 420}, {0, 1000}),
                  .color = Color::Hex(0x3b2a1acc),
                  .row = {.name = "Chat Message", .selectable = true},
                  .rows = rows});

  Object* toggles = ui::Element(page, "Toggles", ui::Anchored({0.5f, 0}, {400, 80}, {0, 1450}));
  ui::Toggle(toggles, {.name = "Toggle On", .place = ui::Anchored({0.5f, 0.5f}, {160, 80}, {-100, 0}), .isOn = true});
  ui::Toggle(toggles, {.name = "Toggle Off", .place = ui::Anchored({0.5f, 0.5f}, {160, 80}, {100, 0})});

  Object* banner = ui::Panel(page, {.name = "Foul Banner",
                                    .place = ui::Anchored({0.5f, 0}, {700, 100}, {0, 1560}),
                                    .sprite = assets::kButtonRed});
  ui::Text(banner, {.name = "Foul Banner Text", .place = ui::Anchored({0.5f, 0.5f}, {680, 100}), .text = "Foul!",
                    .size = 48});
  auto* animator = banner->AddComponent<engine::Animator>();
  // The trigger is "foul" in lower case and the animation state "Foul"; SetTrigger takes the
  // trigger's name.
  animator->AddTrigger("foul", engine::AnimationState::Flash("Foul"));
  // A second listener on the same button: one click on PLAY both raises the count and flashes the
  // banner.
  play->AddListener([animator] { animator->SetTrigger("foul"); });
  return page;
}

}  // namespace

void BuildGallery(Runtime& rt) {
  ui::Stage(rt, {.backdropName = "Background"});

  Object* board = BoardPage(rt);
  Object* canvas = ui::Canvas(rt, "Canvas");
  ui::Text(canvas, {.name = "Title",
                    .place = ui::Anchored({0.5f, 0}, {1040, 90}, {0, 20}),
                    .text = "<color=#ffd54fff>Carrom</color> gallery",
                    .size = 64,
                    .color = ui::kCaption,
                    .bold = true});

  std::vector<Object*> pages;
  pages.push_back(board);
  Object* sprites = ui::Element(canvas, "Sprites Page", ui::Anchored({0.5f, 0}, {1080, 1700}, {0, 200}));
  SpriteGrid("Sprite Grid", sprites, InterfaceSprites(), 4, {220, 220});
  pages.push_back(sprites);
  Object* cards = ui::Element(canvas, "Cards Page", ui::Anchored({0.5f, 0}, {1080, 1700}, {0, 200}));
  SpriteGrid("Card Grid", cards, CardSprites(), 6, {150, 210});
  pages.push_back(cards);
  pages.push_back(WidgetsPage(canvas));

  const std::array<const char*, 4> tabs = {"Board", "Sprites", "Cards", "Widgets"};
  // Tab centres fall at -390, -130, 130 and 390 from the middle; at a width of 250 that leaves 10
  // between them. The tabs end at y = 194, just above the pages, which start at 200.
  for (size_t i = 0; i < tabs.size(); ++i) {
    ui::Button(canvas, {.name = tabs[i],
                        .place = ui::Anchored({0.5f, 0}, {250, 84}, {-390 + 260 * static_cast<float>(i), 110}),
                        .label = tabs[i],
                        .onClick = [pages, i] {
                          // The handler holds its own copy of the page list, since the local
                          // vector is gone by the time of a click. Setting each page, rather than
                          // just the chosen one, keeps exactly one active.
                          for (size_t p = 0; p < pages.size(); ++p) pages[p]->SetActive(p == i);
                        }});
    // Leaves the board as the opening page. This needs the page list complete before the loop, one
    // entry for each tab.
    if (i != 0) pages[i]->SetActive(false);
  }
}

}  // namespace game
