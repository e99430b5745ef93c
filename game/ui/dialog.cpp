#include "game/ui/dialog.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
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

// The box's row of buttons: spread again each time the dialog opens, over the buttons then shown, so a row with
// one left out stays centred.
class ButtonRow : public engine::Component {
 public:
  CARROM_COMPONENT("ButtonRow")

  std::vector<engine::Object*> buttons;
  float centre = 0, step = 0;

  void OnEnable() override {
    std::vector<engine::Object*> shown;
    for (engine::Object* b : buttons)
      if (b->activeSelf()) shown.push_back(b);
    const float first = centre - step * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
      if (auto* rect = shown[i]->GetComponent<engine::RectTransform>()) rect->offset.x = first + step * static_cast<float>(i);
  }
};

}  // namespace

engine::Object* Dialog(engine::Object* parent, const DialogDef& def) {
  const std::string& parts = def.parts.empty() ? def.name : def.parts;
  engine::Object* dialog =
      Panel(parent, {.name = def.name, .place = def.wholeScreen ? WholeScreenPlace() : Fill(), .color = kShade});
  const engine::Vec2 box = def.boxSize;
  // A shade grown to the screen's edges keeps the box where it was in its parent.
  const engine::Vec2 centre = def.wholeScreen ? def.boxCentre + WholeScreenPlace().size / 2 : def.boxCentre;
  engine::Object* panel =
      Panel(dialog, {.name = parts + "Box", .place = Centred(centre, box), .sprite = assets::kPanel});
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
  auto* row = panel->AddComponent<ButtonRow>();
  row->centre = box.x / 2;
  row->step = step;
  const float first = box.x / 2 - step * (count - 1) / 2;
  for (size_t i = 0; i < def.buttons.size(); ++i) {
    const DialogButton& b = def.buttons[i];
    engine::Button* button = Button(panel, {.name = b.name,
                   .place = Centred({first + step * static_cast<float>(i), buttonsY}, size),
                   .sprite = b.sprite,
                   .label = b.label,
                   .labelSize = b.labelSize,
                   .onClick = [dialog, handler = b.onClick] {
                     dialog->SetActive(false);
                     if (handler) handler();
                   }});
    row->buttons.push_back(button->object());
  }
  dialog->SetActive(def.open);
  return dialog;
}

}  // namespace game::ui
