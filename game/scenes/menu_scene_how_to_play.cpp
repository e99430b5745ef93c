// How to play: three pages of the game's two gestures and its one rule to remember, paged with CreateProfile.
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/menu/menu_manager.h"
#include "game/menu/menu_sound.h"
#include "game/menu/swipe_pager.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using ui::Centred;

// Builds the help panel once and leaves it hidden. Each entry of the page table becomes a card
// with pictures, a title and a text, and the cards go in table order to the CreateProfile pager on
// their row. The finished panel is left in m.howToPlay for whoever opens it, so
// BuildHowToPlayPanel has to run before that field is read. BACK only hides the panel, so the same
// cards serve the next time.
constexpr Color kPageInk = Color::Hex(0x4a2a12ff);

// A page has up to three pictures; an empty slot means there is nothing to draw there.
struct Page {
  const char* title;
  const char* text;
  std::string_view pictures[3];
};

const Page kPages[] = {
    {"PLACE", "Slide the striker along your base line to where the shot should start.",
     {assets::kSliderTrack, assets::kSliderKnob, {}}},
    {"AIM AND SHOOT", "Pull the striker back to aim and let go to shoot: the further you pull, the harder it goes.",
     {assets::kStrikers[0], assets::kAimDot, assets::kPowerIndicator}},
    {"POCKET", "Pocket your own colour. Pocket the queen, then cover her with one of yours in that shot or the next.",
     {assets::kPieceWhite, assets::kPieceQueen, assets::kPieceBlack}},
};

// The index picks the table entry, the object names and the picture layout, since page 0 is laid
// out differently. It must be a valid index of kPages.
Object* BuildPage(Object* row, int index) {
  const Page& p = kPages[index];
  const std::string name = "HowToPlayPage" + std::to_string(index);
  Object* page = ui::Panel(row, {.name = name, .place = ui::Anchored({0.5f, 0.5f}, {600, 800}),
                                 .sprite = assets::kCard});
  Object* picture = ui::Panel(page, {.name = name + " Picture", .place = Centred({300, 250}, {520, 380}),
                                     .color = Color::Hex(0x3a2214ff)});
  for (int i = 0; i < 3; ++i) {
    // Page 0 has two pictures, so its third slot is skipped here and no image without a sprite is
    // made.
    if (p.pictures[i].empty()) continue;
    const bool slider = index == 0;
    // On page 0 both pictures share one centre, so the knob sits on the track, and the track alone
    // gives up its aspect to stretch to 480 by 40. On the others the centres are 110, 260 and 410,
    // which leaves 20 between pictures 130 wide.
    ui::Image(picture, {.name = name + " Picture" + std::to_string(i),
                        .place = slider ? Centred({260, 190}, i == 0 ? engine::Vec2{480, 40} : engine::Vec2{110, 110})
                                        : Centred({110.0f + 150 * i, 190}, {130, 130}),
                        .sprite = p.pictures[i], .preserveAspect = !slider || i > 0});
  }
  ui::Text(page, {.name = name + " Title", .place = Centred({300, 510}, {560, 70}), .text = p.title, .size = 52,
                  .color = kPageInk, .bold = true, .wrap = false});
  ui::Text(page, {.name = name + " Text", .place = Centred({300, 650}, {520, 200}), .text = p.text, .size = 34,
                  .color = kPageInk});
  return page;
}

}  // namespace

void BuildHowToPlayPanel(MenuParts& m) {
  Object* panel = ui::Panel(m.screen, {.name = "HowToPlayPanel", .sprite = assets::kBackgrounds[0]});
  // The shade covers the panel only to darken it; with raycastTarget off it does not take touches
  // itself.
  ui::Image(panel, {.name = "HowToPlayShade", .color = Color::Hex(0x00000070)})->raycastTarget = false;
  Object* layout = LayoutBox(panel, "HowToPlayLayout");
  Heading(layout, "HowToPlayTitle", {540, 300}, "HOW TO PLAY", 84);
  Object* row = ui::Element(layout, "HowToPlayPages", Centred({540, 900}, {1080, 900}));
  auto* pager = row->AddComponent<CreateProfile>();
  // The loop takes its count from the table, so a new entry becomes a new page without a change
  // here.
  for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i) pager->Elements.push_back(BuildPage(row, i));
  ui::Button(layout, {.name = "CloseHowToPlayButton", .place = Centred({540, 1460}, {380, 130}),
                      .icon = assets::kIconBack, .label = "BACK", .onClick = [panel] {
                        // The lambda holds the panel pointer by value, because the local variable
                        // is gone by the time the button is pressed.
                        PlayClick();
                        panel->SetActive(false);
                      }});
  panel->SetActive(false);
  m.howToPlay = panel;
}

}  // namespace game
