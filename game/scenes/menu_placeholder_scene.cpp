/*
 * Builds a bare menu with a title and two buttons, one for the pass-and-play match and one for the
 * card game. Each callback plays a click and then loads its scene by name; positions are fractions
 * of the canvas.
 */
#include "game/scenes/menu_placeholder_scene.h"

#include "engine/core/runtime.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"
#include "game/ui/kit.h"

namespace game {

void BuildMenuPlaceholder(engine::Runtime& rt) {
  ui::Stage(rt);
  engine::Object* canvas = ui::Canvas(rt, "Canvas");
  ui::Text(canvas, {.name = "Title",
                    .place = ui::Anchored({0.5f, 0.35f}, {900, 160}),
                    .text = "CARROM",
                    .size = 120,
                    .bold = true});
  ui::Button(canvas, {.name = "PassAndPlayButton",
                      .place = ui::Anchored({0.5f, 0.55f}, {640, 150}),
                      .sprite = assets::kButtonGreen,
                      .label = "PASS AND PLAY",
                      .labelName = "PassAndPlayLabel",
                      .labelSize = 52,
                      .onClick = [&rt] {
                        // The managers are looked up at the moment of the click and may be absent:
                        // then the sound or the mode change is skipped, but the scene still loads.
                        if (AudioManager* audio = AudioManager::getInstance())
                          audio->PlaySound(AudioManager::PLAY_CLICK);
                        // The mode is set before LoadScene, so it is already in place when the
                        // match scene is built.
                        if (LevelManager* levels = LevelManager::getInstance())
                          levels->setGameMode(LevelManager::GameMode::OFFLINE_MODE);
                        rt.LoadScene("OfflineMatch");
                      }});
  ui::Button(canvas, {.name = "CardGameButton",
                      .place = ui::Anchored({0.5f, 0.66f}, {640, 150}),
                      .label = "CARD GAME",
                      .labelSize = 52,
                      .onClick = [&rt] {
                        if (AudioManager* audio = AudioManager::getInstance())
                          audio->PlaySound(AudioManager::PLAY_CLICK);
                        rt.LoadScene("offline");
                      }});
}

}  // namespace game
