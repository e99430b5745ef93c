#pragma once
// AudioManager: plays the game's named sound effects. Callers pass one of the static ids; the manager plays the
// first record of that name, unless the profile's "audio" flag, read at each play, is off. Stops always take
// effect. One live copy per runtime, reached through getInstance(): it survives scene loads, and a later copy
// destroys itself in Awake. Its sound players are made in Start, so a PlaySound before then plays nothing.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/profile/sound.h"

namespace game {

class AudioManager : public engine::Component {
 public:
  CARROM_COMPONENT("AudioManager")

  static constexpr std::string_view PLAY_PLACE_CARD = "place_card";
  static constexpr std::string_view PLAY_HIT_CARD = "hit";
  static constexpr std::string_view PLAY_ADD_CARD = "add_cards";
  static constexpr std::string_view PLAY_WIN = "win";
  static constexpr std::string_view PLAY_LOSE = "lost";
  static constexpr std::string_view PLAY_CLICK = "click";
  static constexpr std::string_view PLAY_PLAYER_JOINED = "player_joined";
  static constexpr std::string_view PLAY_PLAYER_TURN = "player_turn";
  static constexpr std::string_view PLAY_TICK = "tick";
  static constexpr std::string_view PLAY_CHAT = "chat";
  static constexpr std::string_view PLAY_COIN_COLLECT = "coin_collect";
  static constexpr std::string_view PLAYER_LEFT = "player_left";
  static constexpr std::string_view GAME_OVER = "gameover";
  static constexpr std::string_view PLAY_POINT_SCORED = "point_scored";
  static constexpr std::string_view PLAY_FOUL = "foul";
  static constexpr std::string_view PLAY_STRIKER_DRAG = "striker_drag";
  static constexpr std::string_view PLAY_GEM_AQUIRED = "gem_aquired";

  std::vector<Sound> sounds;  // set by the scene before the manager is awakened

  // The current runtime's copy, or nullptr.
  static AudioManager* getInstance();
  // Plays the named sound from its start (restarting it when it is playing). Silent when sound is off, when no
  // record has the name, or before start-up.
  void PlaySound(std::string_view soundName);
  // Stops the named sound when it is playing, whatever the "audio" flag says.
  void StopSound(std::string_view soundName);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;
};

}  // namespace game
