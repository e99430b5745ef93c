#pragma once
// Sound: one named sound effect of AudioManager, a plain record whose values the scene sets. `source` is made by
// the manager at start-up, on its own object, and lives as long as the manager; it is null before.
#include <string>

namespace engine {
class AudioSource;
}

namespace game {

struct Sound {
  std::string name;  // the sound id callers ask for
  std::string clip;  // asset name, e.g. "click.wav"
  float volume = 1;  // 0 to 1
  bool loop = false;
  float pitch = 1;
  engine::AudioSource* source = nullptr;
};

}  // namespace game
