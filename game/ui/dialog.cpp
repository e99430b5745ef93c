#include "game/ui/dialog.h"

#include <algorithm>

#include "engine/core/object.h"
#include "game/ui/button.h"
#include "game/ui/image.h"
#include "game/ui/palette.h"
#include "game/ui/text.h"

namespace game::ui {
namespace {

// The box's inner layout, in pixels from its top-left corner.
constexpr float kTopPadding = 70;
constexpr float kSidePadding = 50;
constexpr float kTitleCentre = 90, kTitleHeight = 100;
constexpr float kButtonsFromBottom = 130;  // to the buttons' centre line
constexpr float kMessageToButtons = 100;

}  // namespace

engine::Object* Dialog(engine::Object* parent, const DialogDef& def) {
  const std::string& parts = def.parts.empty() ? def.name : def.parts;
  engine::Object* dialog = Panel(parent, {.name = def.name, .color = kShade});
  const engine::Vec2 box = def.boxSize;
  engine::Object* panel =
      Panel(dialog, {.name = parts + "Box", .place = Centred(def.boxCentre, box), .sprite = assets::kPanel});
  const float width = box.x - 2 * kSidePadding;
  float messageTop = kTopPadding;
  if (!def.title.empty()) {
    Text(panel, {.name = parts + "Title",
                 .place = Centred({box.x / 2, kTitleCentre}, {width, kTitleHeight}),
                 .text = def.title,
                 .size = 60,
                 .color = kCaption,
                 .bold = true});
    messageTop = kTitleCentre + kTitleHeight / 2;
  }
  const float buttonsY = box.y - kButtonsFromBottom;
  const float messageBottom = buttonsY - def.buttonSize.y / 2 - kMessageToButtons;
  Text(panel, {.name = parts + "Message",
               .place = Centred({box.x / 2, (messageTop + messageBottom) / 2}, {width, messageBottom - messageTop}),
               .text = def.message,
               .size = 48,
               .color = kCaption,
               .bold = true});

  // Buttons narrow, down from buttonSize, until the row fits between the side paddings.
  const float count = static_cast<float>(def.buttons.size());
  const engine::Vec2 size{std::min(def.buttonSize.x, (width - def.buttonGap * (count - 1)) / count),
                          def.buttonSize.y};
  const float step = size.x + def.buttonGap;
  const float first = box.x / 2 - step * (count - 1) / 2;
  for (size_t i = 0; i < def.buttons.size(); ++i) {
    const DialogButton& b = def.buttons[i];
    Button(panel, {.name = b.name,
                   .place = Centred({first + step * static_cast<float>(i), buttonsY}, size),
                   .sprite = b.sprite,
                   .label = b.label,
                   .labelSize = b.labelSize,
                   .onClick = [dialog, handler = b.onClick] {
                     dialog->SetActive(false);
                     if (handler) handler();
                   }});
  }
  dialog->SetActive(def.open);
  return dialog;
}

}  // namespace game::ui
