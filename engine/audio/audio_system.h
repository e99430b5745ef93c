#pragma once
// The sound service: keeps every source's playback clock and records every play and stop (the report's
// `sounds`). Headless runs are silent but keep time as if the clip played for its length; a live backend
// (SDL2_mixer) can be attached to make the plays audible.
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

// What makes a sound audible. The silent default does nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
};

class AudioSystem : public System {
 public:
  explicit AudioSystem(Runtime& rt) : rt_(rt) {}

  // Length in seconds of a clip by name; clips not found count as 0.5 s long. Overridable for tests and by the
  // asset loader, which knows the real lengths.
  double ClipLength(const std::string& clip) const;
  void SetClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
  void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

  void NotePlay(const AudioSource& source);
  void NoteStop(const AudioSource& source);
  const std::vector<SoundRecord>& Records() const { return records_; }
  void Report(nlohmann::json& root) const override;

 private:
  Runtime& rt_;
  std::map<std::string, double> lengths_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<SoundRecord> records_;
};

}  // namespace engine
