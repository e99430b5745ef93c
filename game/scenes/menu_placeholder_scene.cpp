#include "game/scenes/menu_placeholder_scene.h"

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"

namespace game {

void BuildMenuPlaceholder(engine::Runtime& rt) {
  engine::Object* cam = rt.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  engine::Object* backdrop = rt.CreateObject("Backdrop");
  backdrop->transform.localScale = {1.05f, 1.05f, 1};
  backdrop->AddComponent<engine::SpriteRenderer>()->sprite = std::string(assets::kBackgrounds[0]);

  engine::Object* canvas = rt.CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  engine::Object* title = rt.CreateObject("Title", canvas);
  title->AddComponent<engine::RectTransform>()->Place({0.5f, 0.35f}, {900, 160});
  auto* text = title->AddComponent<engine::Text>();
  text->text = "CARROM";
  text->font = std::string(assets::kFontBold);
  text->fontSize = 120;

  engine::Object* play = rt.CreateObject("PassAndPlayButton", canvas);
  play->AddComponent<engine::RectTransform>()->Place({0.5f, 0.55f}, {640, 150});
  play->AddComponent<engine::Image>()->sprite = std::string(assets::kButtonGreen);
  engine::Object* label = rt.CreateObject("PassAndPlayLabel", play);
  label->AddComponent<engine::RectTransform>()->Stretch();
  auto* caption = label->AddComponent<engine::Text>();
  caption->text = "PASS AND PLAY";
  caption->font = std::string(assets::kFontBold);
  caption->fontSize = 52;
  play->AddComponent<engine::Button>()->AddListener([&rt] {
    if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(AudioManager::PLAY_CLICK);
    if (LevelManager* levels = LevelManager::getInstance()) levels->setGameMode(LevelManager::GameMode::OFFLINE_MODE);
    rt.LoadScene("OfflineMatch");
  });
}

}  // namespace game
