#pragma once
// The parts of a live run that the native window and the page share: the frame clock, the sound device, and
// SDL's input under the game (below a script's input when the run has one). Call with the runtime's scope set, SDL's video up.
#include <cstdint>

namespace engine {

class Runtime;

// The length of each live frame: the real time since the last, clamped so that a stall never makes a giant step.
class FrameClock {
 public:
  FrameClock();
  float Next();

 private:
  uint64_t last_;
};

// Plays through SDL2_mixer, or silently (logged) when there is no sound device.
void OpenSound(Runtime& rt);
// SDL's events become the frame's input, the text input is on, and shares and links leave the process.
void StartLiveInput(Runtime& rt);
void StopLiveInput(Runtime& rt);

}  // namespace engine
