// The menu's own widgets, built from the UI kit.
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/ui/text.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/ui/kit.h"

namespace game {

using engine::Object;
using engine::Vec2;
using ui::Centred;

// Everything scales with `size`: the icon takes half of it and sits 3 percent above the middle.
// For a size of 110 that is a 55 pixel icon raised by 3.3. Icon and caption are children of the
// returned object, so they move and hide with it.
Object* RoundButton(Object* parent, const std::string& name, Vec2 centre, float size, std::string_view icon,
                    const std::string& caption, std::function<void()> onClick) {
  engine::Button* button = ui::Button(parent, {.name = name,
                                               .place = Centred(centre, {size, size}),
                                               .sprite = assets::kButtonRound,
                                               .onClick = std::move(onClick)});
  ui::Image(button->object(), {.name = name + " Icon",
                               .place = ui::Anchored({0.5f, 0.5f}, {size * 0.5f, size * 0.5f}, {0, -size * 0.03f}),
                               .sprite = icon,
                               .preserveAspect = true});
  // An empty caption creates no text object at all, as with the close buttons. Otherwise the text
  // box is 80 wider than the button, since a caption is often wider than a small button.
  if (!caption.empty())  // under the button, and shown and hidden with it
    ui::Text(button->object(), {.name = name + " Caption",
                      .place = ui::Anchored({0.5f, 1}, {size + 80, 50}, {0, 60}),
                      .text = caption,
                      .size = 32,
                      .color = ui::kCaption,
                      .bold = true,
                      .wrap = false});
  return button->object();
}

// The icon is 8 larger than the pill's height and is shifted left, so it sticks out over the
// pill's end. The number starts empty and is set by the caller through the returned text.
engine::Text* AmountPill(Object* parent, const std::string& name, Vec2 centre, Vec2 size, std::string_view icon) {
  Object* pill = ui::Panel(parent, {.name = name, .place = Centred(centre, size), .sprite = assets::kPanel});
  ui::Image(pill, {.name = name + " Icon",
                   .place = ui::Anchored({0, 0.5f}, {size.y + 8, size.y + 8}, {-18, 0}),
                   .sprite = icon,
                   .preserveAspect = true});
  // The text stretches with the pill, less the room for the icon. For a 250 x 80 pill it is 160
  // wide and shifted 40 to the right, covering 85 to 245.
  return ui::Text(pill, {.name = name + " Text",
                         .place = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-size.y - 10, 0},
                                   .offset = {size.y / 2, 0}},
                         .size = 42,
                         .color = ui::kCaption,
                         .bold = true,
                         .wrap = false});
}

// The shadow is a second text, drawn first so that it lies behind, 4 to the right and 7 down. Only
// the front text is returned: changing its string later leaves the shadow with the old one, so
// this suits fixed titles. The width is 1000 whatever the parent's size.
engine::Text* Heading(Object* parent, const std::string& name, Vec2 centre, const std::string& text, int size,
                      engine::Color color) {
  ui::Text(parent, {.name = name + " Shadow",
                    .place = Centred({centre.x + 4, centre.y + 7}, {1000, size * 1.15f}),
                    .text = text,
                    .size = size,
                    .color = engine::Color::Hex(0x3a140c99),
                    .bold = true,
                    .wrap = false});
  return ui::Text(parent, {.name = name,
                           .place = Centred(centre, {1000, size * 1.15f}),
                           .text = text,
                           .size = size,
                           .color = color,
                           .bold = true,
                           .wrap = false});
}

Object* OpaquePanel(Object* parent, const std::string& name, const ui::Place& place) {
  // The panel art lets a little through; a second layer keeps what lies under a large panel from showing.
  Object* panel = ui::Panel(parent, {.name = name, .place = place, .sprite = assets::kPanel});
  // The backing is the panel's first child, so content added by the caller is drawn over it. It
  // stays out of touch handling, leaving that to the panel.
  ui::Image(panel, {.name = name + " Backing", .sprite = assets::kPanel})->raycastTarget = false;
  return panel;
}

// Gives its children the reference layout's coordinates inside a parent of another shape. On a
// screen of 1080 x 2400 the box is centred at {540, 1200}, so its top edge lies 240 below the
// screen's.
Object* LayoutBox(Object* parent, const std::string& name) {
  return ui::Element(parent, name,
                     Centred(ScreenCentre(), {engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight}));
}

// The shade is the root and starts hidden, while the caller gets the box to fill. To show or hide
// the dialog, use the box's parent; the builders store box->Parent() for this.
Object* ModalBox(MenuParts& m, const std::string& name, Vec2 size) {
  Object* shade = ui::Panel(m.screen, {.name = name, .color = ui::kShade});
  Object* box = OpaquePanel(shade, name + "Box", Centred(ScreenCentre(), size));
  shade->SetActive(false);
  return box;
}

}  // namespace game
