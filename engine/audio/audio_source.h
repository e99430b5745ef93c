#pragma once
// Plays one clip (by asset name) from its object. Play restarts the clip from its start; a non-looping clip stops
// playing by itself when its length has passed in game time.
#include <string>

#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  CARROM_COMPONENT("AudioSource")

  std::string clip;  // e.g. "shot.wav"
  float volume = 1;
  float pitch = 1;
  bool loop = false;

  void Play();
  void Stop();
  bool isPlaying() const;

  void OnDisable() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine
