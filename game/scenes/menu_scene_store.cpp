// The striker store: a pager of striker cards, each with its picture, the marker of the equipped one and a button
// that buys, equips or shows it in use; the balances; the confirmation and not-enough dialogs.
#include <array>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/menu_manager.h"
#include "game/menu/store_manager.h"
#include "game/menu/swipe_pager.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using Mode = StoreManager::StrikerBuyMode;
using ui::Centred;

// One striker for sale. `price` is counted in the currency named by `mode`, so 10 with GEM means
// ten gems and 10 with COIN would mean ten coins.
struct Offer {
  const char* name;
  int price;
  Mode mode;
};
// In striker-index order, one per striker picture.
constexpr std::array<Offer, 8> kCatalogue = {{{"CLASSIC", 0, Mode::COIN},
                                              {"BLUE STAR", 1000, Mode::COIN},
                                              {"ROYAL", 2500, Mode::COIN},
                                              {"EMERALD", 10, Mode::GEM},
                                              {"ONYX", 5000, Mode::COIN},
                                              {"VIOLET", 25, Mode::GEM},
                                              {"SUNBURST", 10000, Mode::COIN},
                                              {"LOTUS", 50, Mode::GEM}}};
// The same index selects both an offer and a picture. Adding a striker to only one of the two
// lists stops the build here instead of pairing the wrong picture or reading past the end.
static_assert(kCatalogue.size() == assets::kStrikers.size());

// Builds one card and also appends the matching entry to store.strikers. The click passes `index`
// to the store, so calls must come in the order 0, 1, 2 and so on, starting from an empty list,
// for that index to match the entry's position.
Object* BuildEntry(MenuParts& m, Object* row, int index) {
  const Offer& offer = kCatalogue[index];
  const std::string name = "Striker" + std::to_string(index);
  Object* card = ui::Panel(row, {.name = name, .place = ui::Anchored({0.5f, 0.5f}, {440, 640}),
                                 .sprite = assets::kCard});
  StoreManager::Striker entry;
  // The ring is created before the picture and so lies behind it. It is 340 wide against the
  // picture's 290, which leaves a rim of 25 showing on each side.
  entry.selector = ui::Image(card, {.name = name + " Selector", .place = Centred({220, 220}, {340, 340}),
                                    .sprite = assets::kSelectorRing, .preserveAspect = true});
  // No card is marked while building; the ring stays hidden until it is switched on through
  // entry.selector.
  entry.selector->object()->SetActive(false);
  ui::Image(card, {.name = name + " Picture", .place = Centred({220, 220}, {290, 290}),
                   .sprite = assets::kStrikers[index], .preserveAspect = true});
  ui::Text(card, {.name = name + " Name", .place = Centred({220, 440}, {400, 60}), .text = offer.name, .size = 42,
                  .color = Color::Hex(0x4a2a12ff), .bold = true, .wrap = false});
  StoreManager& store = m.store;
  // `index` is captured by value because it belongs to this call, while the store is held by
  // reference and must outlive the card.
  engine::Button* button = ui::Button(card, {.name = name + " Button", .place = Centred({220, 550}, {360, 120}),
                                             .sprite = assets::kButtonGreen,
                                             .onClick = [&store, index] { store.BoughtStriker(index); }});
  // The button's own background, kept so that the look of the button can change between buy, use
  // and in use.
  entry.buttonImage = button->object()->GetComponent<engine::Image>();
  entry.coinImage = ui::Image(button->object(), {.name = name + " Currency",
                                                 .place = ui::Anchored({0, 0.5f}, {72, 72}, {40, -4}),
                                                 .sprite = offer.mode == Mode::GEM ? assets::kIconGem
                                                                                   : assets::kIconCoin,
                                                 .preserveAspect = true});
  // A negative size shrinks the text from the button's full width. On the 360 wide button it is
  // 240 wide and moved 40 to the right, so it covers 100 to 340 and stays clear of the currency
  // icon at the left.
  entry.text = ui::Text(button->object(), {.name = name + " Price",
                                           .place = {.size = {-120, 0}, .offset = {40, -4}},
                                           .size = 46, .bold = true, .wrap = false});
  // Centred on the whole button, in the same space as the price and the currency icon. It is an
  // alternative to them: shown together they would overlap.
  entry.stateText = ui::Text(button->object(), {.name = name + " State", .place = {.offset = {0, -4}}, .size = 44,
                                                .bold = true, .wrap = false});
  entry.price = offer.price;
  entry.buyMode = offer.mode;
  // The entry is copied into the list, so every field has to be filled before this line. Later
  // changes to the local `entry` would be lost.
  store.strikers.push_back(entry);
  return card;
}

// Both dialogs belong to the whole screen and not to the store panel, so hiding the panel does not
// hide them. The store receives each dialog together with its message text, which is left empty
// here.
void BuildStoreDialogs(MenuParts& m) {
  StoreManager& store = m.store;
  Object* confirm = ui::Dialog(m.screen, {.name = "BuyConfirmDialog", .title = "BUY STRIKER",
                                          .buttons = {{.name = "BuyButton", .label = "BUY",
                                                       .sprite = assets::kButtonGreen,
                                                       .onClick = [&store] { store.BuyStriker(); }},
                                                      {.name = "CancelBuyButton", .label = "CANCEL",
                                                       .sprite = assets::kButtonGrey,
                                                       .onClick = [&store] { store.CanceBuyStriker(); }}},
                                          .boxCentre = ScreenCentre()});
  store.buyConfirmDialog = confirm;
  // The child names are the dialog's name followed by "Box" and "Message". Renaming the dialog
  // means changing these strings too, since the lookups are not checked.
  store.buyMessage = confirm->FindChild("BuyConfirmDialogBox")->FindChild("BuyConfirmDialogMessage")
                         ->GetComponent<engine::Text>();
  // The trailing underscore is there because `short` is a C++ keyword.
  Object* short_ = ui::Dialog(m.screen, {.name = "NotEnoughDialog", .title = "NOT ENOUGH",
                                         .buttons = {{.name = "NotEnoughOk", .label = "OK",
                                                      .onClick = [&store] { store.CloseBuyCoins(); }}},
                                         .boxCentre = ScreenCentre()});
  store.noCoinsPanel = short_;
  store.coinsMessage = short_->FindChild("NotEnoughDialogBox")->FindChild("NotEnoughDialogMessage")
                           ->GetComponent<engine::Text>();
}

}  // namespace

// Builds the panel, its cards and then its dialogs, handing each part to the store as it is made.
// The cards are appended to store.strikers, so this is meant to run once for a store.
void BuildStorePanel(MenuParts& m) {
  MenuManager& menu = m.menu;
  StoreManager& store = m.store;
  // A screen of its own: the backdrop's picture, darkened, over the whole home screen.
  Object* panel = ui::Panel(m.screen, {.name = "StorePanel", .sprite = assets::kBackgrounds[0]});
  ui::Image(panel, {.name = "StoreShade", .color = Color::Hex(0x00000070)})->raycastTarget = false;
  Object* layout = LayoutBox(panel, "StoreLayout");
  Heading(layout, "StoreTitle", {540, 300}, "STRIKER STORE", 84);
  store.coinsText = AmountPill(layout, "StoreCoins", {400, 430}, {250, 80}, assets::kIconCoin);
  store.gemText = AmountPill(layout, "StoreGems", {700, 430}, {190, 80}, assets::kIconGem);
  // The row is drawn fully transparent. It is an image and not a bare element, and unlike the
  // shade above it keeps its raycast target, so it can still receive the swipe.
  Object* row = ui::Image(layout, {.name = "StrikerCarousel", .place = Centred({540, 900}, {1080, 740}),
                                   .color = Color::Clear()})
                    ->object();
  auto* pager = row->AddComponent<Carousel>();
  // Each pass adds one card to the pager and, inside BuildEntry, one entry to the store. Page i,
  // striker i and catalogue line i therefore stay the same striker.
  for (int i = 0; i < static_cast<int>(kCatalogue.size()); ++i) pager->Elements.push_back(BuildEntry(m, row, i));
  ui::Text(layout, {.name = "StoreNote", .place = Centred({540, 1320}, {900, 60}),
                    .text = "Swipe to see every striker", .size = 36, .color = ui::kSoftCaption});
  ui::Button(layout, {.name = "CloseStoreButton", .place = Centred({540, 1460}, {380, 130}),
                      .icon = assets::kIconBack, .label = "BACK", .onClick = [&menu] { menu.CloseStore(); }});
  // The three backgrounds a card's button can take. The first is the one the buttons are built
  // with.
  store.buySprite = std::string(assets::kButtonGreen);
  store.useSprite = std::string(assets::kButtonBlue);
  store.inUseSprite = std::string(assets::kButtonGold);
  panel->SetActive(false);
  // The store and the menu point to the same panel, so either can show or hide it.
  store.storePanel = panel;
  menu.storePanel = panel;
  // Comes after the panel so that the dialogs are later children of the same parent and are drawn
  // over the store.
  BuildStoreDialogs(m);
}

}  // namespace game
