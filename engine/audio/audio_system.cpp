/*
 * Turns the plays and stops noted during a frame into voices. NotePlay queues in pending_,
 * EndFrame moves the winners to sounding_, and NoteStop takes a source out of both. Start and
 * Silence change sounding_ and the backend together, while voices past their end are dropped
 * without a backend call.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
auto From(const void* source) {
  return [source](const Voice& v) { return v.source == source; };
}
}  // namespace

double AudioSystem::ClipLength(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? 0.5 : it->second;
}

void AudioSystem::NotePlay(const AudioSource& source) {
  records_.push_back({rt_.Time(), source.clip, "play", source.volume});
  std::erase_if(pending_, From(&source));  // a restart in the same frame: the last play counts
  double length = ClipLength(source.clip) / (source.pitch > 0 ? source.pitch : 1);
  pending_.push_back({&source, source.clip, source.volume, source.loop,
                      source.loop ? std::numeric_limits<double>::infinity() : rt_.Time() + length});
}

void AudioSystem::NoteStop(const AudioSource& source) {
  records_.push_back({rt_.Time(), source.clip, "stop", source.volume});
  // A play stopped before its frame ends never reaches the backend, though both records stay.
  std::erase_if(pending_, From(&source));
  auto it = std::find_if(sounding_.begin(), sounding_.end(), From(&source));
  if (it != sounding_.end()) Silence(it);
}

void AudioSystem::EndFrame(Runtime& rt) {
  std::erase_if(sounding_, [now = rt.Time()](const Voice& v) { return v.end <= now; });
  if (pending_.empty()) return;
  std::vector<Voice> plays = std::exchange(pending_, {});
  // A restarted source gives up the voice of its earlier play.
  for (const Voice& play : plays) {
    // Runs for all plays before any is placed, so that a freed voice is open to the loudest play
    // first.
    auto it = std::find_if(sounding_.begin(), sounding_.end(), From(play.source));
    if (it != sounding_.end()) Silence(it);
  }
  // Stable, so equally loud plays keep their play order.
  std::stable_sort(plays.begin(), plays.end(), [](const Voice& a, const Voice& b) { return a.volume > b.volume; });
  for (Voice& play : plays) {
    auto sameClip = [&](const Voice& v) { return v.clip == play.clip; };
    if (static_cast<size_t>(std::count_if(sounding_.begin(), sounding_.end(), sameClip)) < kVoicesPerClip) {
      Start(std::move(play));
      continue;
    }
    // The oldest of the quietest goes; an equally loud play is not worth cutting a sound for.
    auto quietest = sounding_.end();
    for (auto it = sounding_.begin(); it != sounding_.end(); ++it)
      if (sameClip(*it) && (quietest == sounding_.end() || it->volume < quietest->volume)) quietest = it;
    // A full clip has voices, so quietest is a real one. Against 0.3, 0.5, 0.5 and 0.9, a play at
    // 0.4 replaces the 0.3 and one at 0.3 stays silent.
    if (quietest->volume >= play.volume) continue;
    Silence(quietest);
    Start(std::move(play));
  }
}

void AudioSystem::Start(Voice voice) {
  if (backend_) backend_->Play(voice);
  sounding_.push_back(std::move(voice));
}

void AudioSystem::Silence(std::vector<Voice>::iterator voice) {
  if (backend_) backend_->Stop(*voice);
  // Erasing keeps the starting order that finds the oldest voice, but invalidates the caller's
  // iterator.
  sounding_.erase(voice);
}

void AudioSystem::Report(nlohmann::json& root) const {
  auto& sounds = root["sounds"];
  for (const SoundRecord& r : records_)
    sounds.push_back({{"time", r.time}, {"id", r.id}, {"action", r.action}, {"volume", r.volume}});
}

}  // namespace engine
