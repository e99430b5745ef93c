#include "game/scenes/tutorial_scene.h"

#include <string>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/help_striker.h"
#include "game/board/help_striker_mover.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/piece_template.h"
#include "game/modes/tutorial/help_manager.h"
#include "game/modes/tutorial/hint_sway.h"
#include "game/scenes/offline_match_scene.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Object;
using engine::Runtime;
using engine::Vec3;
using ui::Centred;

constexpr float kBaseLineY = OfflineStrikerAnimator::kBaseLineY;
constexpr engine::Color kGhost{1, 1, 1, 0.55f};

void PlacePieces(Runtime& rt) {
  for (const FormationSlot& slot : StandardFormation()) rt.Instantiate(PieceTemplate(slot.suit), slot.at);
}

// A see-through copy of a striker picture that shows a gesture, hidden until its step.
Object* Hint(Runtime& rt, const std::string& name, float scale, Object* anchor, Vec3 offset, Vec3 sway) {
  // The ghost is a plain sprite without collider or striker component, so it cannot be touched or
  // shot. Its movement is described by an anchor, an offset from it and a sway.
  Object* o = rt.CreateObject(name);
  o->transform.localScale = {scale, scale, scale};
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = assets::kStrikers[0];
  sprite->tint = kGhost;
  sprite->order = 13;
  auto* motion = o->AddComponent<HintSway>();
  motion->anchor = anchor;
  motion->offset = offset;
  motion->sway = sway;
  o->SetActive(false);
  return o;
}

// Builds only the bottom side, as there is no opponent. The striker is made before the slider
// because the slider's mover needs it.
void BuildBoardSide(Runtime& rt, HelpManager& help) {
  Object* striker = BuildSideStriker<HelpStriker, OfflineStrikerAnimator>(rt, true, {0, -kBaseLineY});
  SliderParts slider = BuildSlider(rt, true);
  AddSliderMover<HelpStrikerMover>(slider)->striker = striker;
  help.striker = striker;
  help.strikerHandler = slider.knob;

  // The knob sweeps from one end of the slider to the other; a striker pulls down and away from the striker.
  const Vec3 left = slider.leftEnd->Position();
  const Vec3 right = slider.rightEnd->Position();
  // The offset is the left end and the sway is the vector from there to the right end, so a full
  // sway lands exactly on the right end. With ends at x -2 and 2 the sway is 4, and -2 + 4 = 2.
  help.dragHelpRight = Hint(rt, "dragHelpRight", 0.6f, nullptr, left, right - left);
  // Anchored to the striker and not to a fixed point, because the player may have slid it
  // elsewhere before this hint appears.
  help.dragHelpDown = Hint(rt, "dragHelpDown", 0.4f, striker, {0, 0, 0}, {0, -0.9f, 0});

  Object* burst = rt.CreateObject("gameoverPartile");
  burst->transform.localPosition = {0, 2.2f, 0};
  auto* particles = burst->AddComponent<engine::ParticleBurst>();
  particles->count = 80;
  particles->gravity = -2;
  // Kept inactive so the burst does not show during the lesson; the manager holds the pointer for
  // later.
  burst->SetActive(false);
  help.gameoverPartile = burst;
}

// Both hints are built complete and then deactivated. The manager gets the text as well as the
// panel, since the instruction has no wording here, while the bubble's wording is fixed.
void BuildHints(Object* canvas, HelpManager& help) {
  Object* panel = ui::Panel(canvas, {.name = "helpPanel", .place = Centred({540, 320}, {980, 180}), .sprite = assets::kPanel});
  help.helpText =
      ui::Text(panel, {.name = "helpText", .place = ui::Fill(40), .size = 44, .color = ui::kCaption, .bold = true});
  panel->SetActive(false);
  help.helpPanel = panel;

  // Under the slider: the finger goes there.
  Object* bubble =
      ui::Panel(canvas, {.name = "dragBubble", .place = Centred({540, 1705}, {560, 110}), .sprite = assets::kPanel});
  ui::Text(bubble, {.name = "dragBubbleText", .text = "Slide me!", .size = 46, .color = ui::kCaption, .bold = true});
  bubble->SetActive(false);
  help.dragBubble = bubble;
}

void BuildPanels(Object* canvas, HelpManager& help) {
  help.tutorialWelcomePanel = ui::Dialog(
      canvas, {.name = "tutorialWelcomePanel",
               .parts = "Welcome",
               .title = "WELCOME",
               .message = "Learn the two moves of carrom: slide the striker along your line, then pull it back and "
                          "let go to shoot.",
               .buttons = {{.name = "ContinueButton",
                            .label = "CONTINUE",
                            .sprite = assets::kButtonGreen,
                            .onClick = [&help] { help.ContinueTutorial(); }}},
               .boxSize = {900, 620},
               .buttonSize = {400, 130},
               .open = true});
  help.hepCompletePanel = ui::Dialog(
      canvas, {.name = "hepCompletePanel",
               .parts = "Complete",
               .title = "WELL DONE!",
               .message = "You are ready to play. Your first online match is at the lowest stake, 250 coins.",
               .buttons = {{.name = "MoreToLearnButton",
                            .label = "LEARN MORE",
                            .onClick = [&help] { help.MoreToLearn(); }},
                           {.name = "PlayOnlineButton",
                            .label = "PLAY ONLINE",
                            .sprite = assets::kButtonGreen,
                            .onClick = [&help] { help.PlayGame(); }}},
               .boxSize = {900, 620},
               .buttonSize = {360, 130},
               .buttonGap = 60});
}

}  // namespace

void BuildTutorialMatch(Runtime& rt) {
  BuildBoardSurface(rt);
  // The board surface already made a camera, so the stage must not add a second one. The negative
  // order puts the backdrop behind the board.
  ui::Stage(rt, {.camera = false, .backdropOrder = -10});
  PlacePieces(rt);

  auto* help = rt.CreateObject("HelpManager")->AddComponent<HelpManager>();
  BuildBoardSide(rt, *help);

  Object* canvas = ui::Canvas(rt, "HUD");
  BuildHints(canvas, *help);
  // `help` is a local pointer here and has to be captured by value; a reference to it would dangle
  // once this function returns. The panel builders can write `&help` because theirs is a reference
  // to the component itself.
  ui::Button(canvas, {.name = "HomeButton",
                      .place = Centred({80, 1730}, {110, 110}),
                      .sprite = assets::kButtonGrey,
                      .icon = assets::kIconHome,
                      .onClick = [help] { help->GoToHome(); }});
  // Built last so that the dialogs lie over the hints and the home button.
  BuildPanels(canvas, *help);
}

}  // namespace game
