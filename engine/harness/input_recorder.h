#pragma once
// `--record FILE`: a live run's input written as a harness script, so that `--script` replays the same run, in
// the way of a journal. Each frame's pointer events (in screen pixels), back key, typed text and window close are
// written in order at the game time of the frame that sampled them; a replayed command at T runs in the first
// frame whose time has reached T, which is that same frame. The frame length is written wherever it changes, at
// the time the frame begins, so a replay steps exactly the live run's frames, and the last line ends the replay
// with the frame the run ended with. Fed by the Input observer; the stream must outlive the recorder.
#include <ostream>
#include <string>

#include "engine/input/input.h"

namespace engine {

class InputRecorder {
 public:
  // header: comment lines written first (without '#').
  InputRecorder(std::ostream& out, const std::string& header, double startTime);
  void Record(Runtime& rt, const InputFrame& frame);
  void Finish(Runtime& rt);  // after the last frame

 private:
  std::ostream& out_;
  double frameStart_;
  float length_ = 0;
  Vec2 last_{};  // where the pointer was last: a replayed release happens there
  bool ended_ = false;
};

}  // namespace engine
