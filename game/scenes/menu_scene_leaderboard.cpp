// The leaderboard panel: three tabs, the list with its busy ring, the player's own row and the sign-in prompt.
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/menu/busy_indicator.h"
#include "game/menu/menu_manager.h"
#include "game/profile/leader_board_manager.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/ui/kit.h"

namespace game {

using engine::Object;
using ui::Centred;

// Builds the leaderboard in a modal box and shares its parts between two managers:
// LeaderBoardManager gets references to the tab captions, list, loader, player row and sign-in
// prompt, while MenuManager gets the whole panel and the button presses. The caption colours come
// from board.states, so those must be filled before this runs. The loader, the player row and the
// prompt all start hidden, so an opened panel shows none of them until one is switched on.
void BuildLeaderBoardPanel(MenuParts& m) {
  MenuManager& menu = m.menu;
  LeaderBoardManager& board = m.board;
  Object* box = ModalBox(m, "LeaderBoardPanel", {960, 1500});
  ui::Image(box, {.name = "LeaderBoardTrophy", .place = Centred({480, 20}, {150, 150}), .sprite = assets::kIconTrophy,
                  .preserveAspect = true});
  Heading(box, "LeaderBoardTitle", {480, 150}, "LEADERBOARD", 70);
  struct Tab {
    const char* name;
    const char* label;
    void (MenuManager::*handler)();
  };
  // The position in this table is also the index in board.titles: 0 is all time, 1 today, 2 this
  // week. Reordering the tabs therefore changes which caption each index means.
  const Tab tabs[] = {{"AllTimeTab", "ALL TIME", &MenuManager::OnClickAllTimeLeaderBoard},
                      {"TodayTab", "TODAY", &MenuManager::OnClickTodaysLeaderBoard},
                      {"WeekTab", "THIS WEEK", &MenuManager::OnClickWeeksLeaderBoard}};
  for (int i = 0; i < 3; ++i) {
    // Centres at 180, 480 and 780 leave 20 between tabs 280 wide. The handler pointer is copied
    // into the lambda because the table is local to this function.
    engine::Button* tab = ui::Button(box, {.name = tabs[i].name, .place = Centred({180.0f + 300 * i, 270}, {280, 100}),
                                           .label = tabs[i].label, .labelSize = 36,
                                           .onClick = [&menu, h = tabs[i].handler] { (menu.*h)(); }});
    // The caption is found by the button's name plus " Label", for example "TodayTab Label", so it
    // depends on how ui::Button names its label.
    Object* caption = tab->object()->FindChild(std::string(tabs[i].name) + " Label");
    // All three captions start in the same colour, states[1], so no tab is marked as chosen at
    // this point.
    caption->GetComponent<engine::Text>()->color = board.states[1];
    board.titles[i] = caption->Ref();
  }
  ui::ListView* list = ui::List(box, {.name = "RankList", .place = Centred({480, 760}, {880, 820}),
                                      .color = engine::Color::Hex(0x00000040)});
  board.parentContainer = list->object()->Ref();
  // The ring starts with a fill of 0, so it is empty until something raises the fill.
  Object* loader = ui::Image(box, {.name = "RankLoader", .place = Centred({480, 700}, {160, 160}),
                                   .sprite = assets::kLoaderRing, .color = kGold, .fill = 0})
                       ->object();
  loader->AddComponent<BusyIndicator>();
  loader->SetActive(false);
  board.loader = loader->Ref();

  // The row and the sign-in prompt below share the centre (480, 1260), so only one of them should
  // be active at a time.
  Object* row = ui::Panel(box, {.name = "PlayerItem", .place = Centred({480, 1260}, {880, 130}),
                                .sprite = assets::kButtonGrey});
  board.playerRank = ui::Text(row, {.name = "PlayerRank", .place = Centred({80, 60}, {120, 80}), .text = "-",
                                    .size = 44, .color = ui::kInk, .bold = true})
                         ->object()
                         ->Ref();
  board.playerName = ui::Text(row, {.name = "PlayerName", .place = Centred({380, 60}, {440, 80}), .size = 44,
                                    .color = ui::kInk, .align = engine::TextAnchor::MiddleLeft, .bold = true,
                                    .wrap = false})
                         ->object()
                         ->Ref();
  board.playerPoint = ui::Text(row, {.name = "PlayerPoint", .place = Centred({760, 60}, {180, 80}), .text = "-",
                                     .size = 44, .color = ui::kInk, .bold = true})
                          ->object()
                          ->Ref();
  // Hidden only after its three texts exist and are handed over, so the board can fill them in
  // before showing the row.
  row->SetActive(false);
  board.playerItem = row->Ref();
  Object* prompt = ui::Text(box, {.name = "SignInPrompt", .place = Centred({480, 1260}, {860, 130}),
                                  .text = "Sign in to see your rank among the players.", .size = 38,
                                  .color = ui::kSoftCaption})
                       ->object();
  prompt->SetActive(false);
  board.fb = prompt->Ref();
  RoundButton(box, "CloseLeaderBoardButton", {900, 60}, 110, assets::kIconClose, "",
              [&menu] { menu.HideLeaderBoard(); });
  // ModalBox returns the inner box, while the object to show and hide is its parent, which holds
  // everything around the box as well.
  menu.leaderBoardPanel = box->Parent();
}

}  // namespace game
