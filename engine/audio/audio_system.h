#pragma once
// The sound service: keeps every source's playback clock and records every play and stop (the report's
// `sounds`). Headless runs are silent but keep time as if the clip played for its length; a live backend
// (SDL2_mixer) can be attached to make the plays audible.
//
// At most kVoicesPerClip plays of one clip sound at once. The plays of a frame start at its end, loudest first:
// a play takes a free voice of its clip, or the voice of that clip's quietest sound when it is louder than that
// one, or it stays silent. Every play is recorded all the same, and its source counts as playing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class AudioSource;

struct SoundRecord {
  double time;
  std::string id;      // the clip's name
  std::string action;  // "play" or "stop"
  float volume;
};

// One sounding play of a clip. `source` identifies the AudioSource it came from and is never read through.
struct Voice {
  const void* source = nullptr;
  std::string clip;
  float volume = 1;
  bool loop = false;
  double end = 0;  // the game time a non-looping clip ends by itself
};

// What makes a sound audible. The silent default does nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const Voice& voice) = 0;  // from the clip's start; ends the source's previous voice
  virtual void Stop(const Voice& voice) = 0;
};

class AudioSystem : public System {
 public:
  // Identical hits at once fuse into one louder click (and sum towards clipping); four still read as a
  // clatter. Four per clip also lets the eight clips a break can sound together (shot, piece and rim hits,
  // pocket drop, striker drag, point scored, foul, player turn) share the mixer's 32 channels, none starved.
  static constexpr size_t kVoicesPerClip = 4;

  explicit AudioSystem(Runtime& rt) : rt_(rt) {}

  // Length in seconds of a clip by name; clips not found count as 0.5 s long. Overridable for tests and by the
  // asset loader, which knows the real lengths.
  double ClipLength(const std::string& clip) const;
  void SetClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
  void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

  void NotePlay(const AudioSource& source);
  void NoteStop(const AudioSource& source);
  const std::vector<SoundRecord>& Records() const { return records_; }
  void EndFrame(Runtime& rt) override;  // starts the frame's plays that win a voice
  void Report(nlohmann::json& root) const override;

 private:
  void Start(Voice voice);
  void Silence(std::vector<Voice>::iterator voice);

  Runtime& rt_;
  std::map<std::string, double> lengths_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<SoundRecord> records_;
  std::vector<Voice> pending_;   // this frame's plays, in play order
  std::vector<Voice> sounding_;  // in starting order
};

}  // namespace engine
