/*
 * Voices are layered: bells, notes and the body of a knock are stacks of add_tone partials, while
 * add_noise filters a seeded random stream for the click. Each voice adds into the caller's buffer
 * and stops at its end, so the buffer must be sized with silence first, after which voices can go
 * in at any start time. normalize and fade_edges change the whole mix and belong after the last
 * voice.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Seconds to a sample index, rounded down: 0.25 s is 11025. Negative times become 0, as converting
// a negative float to an unsigned type is undefined.
std::size_t index_of(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate); }

// Xorshift noise in [-1, 1).
class NoiseSource {
 public:
  // The + 1 lets seed 0 start from state 1; xorshift can never leave a zero state.
  explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives [0, 2) before the shift down by
    // 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// RBJ band-pass biquad (constant peak gain).
class BandPass {
 public:
  // q must be above zero, and the centre below half the sample rate. Dividing by a0 here spares
  // process a division per sample.
  BandPass(float centre_hz, float q) {
    const float w = kTwoPi * centre_hz / kSampleRate;
    const float alpha = std::sin(w) / (2 * q);
    const float a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  float process(float x) {
    // This filter has no term for the previous input, so x1_ serves only to feed x2_.
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_, b2_, a1_, a2_;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

Samples silence(float seconds) { return Samples(index_of(seconds), 0.0f); }

void add_tone(Samples& out, const Tone& tone) {
  const std::size_t first = index_of(tone.start);
  const std::size_t count = index_of(tone.length);
  // Rate of the exponential glide per second: 120 to 60 Hz in 0.2 s gives ln(0.5) / 0.2, about
  // -3.47. Both frequencies must be positive.
  const float glide = tone.end_freq > 0 ? std::log(tone.end_freq / tone.freq) / tone.length : 0.0f;
  float phase = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    float f = tone.freq * std::exp(glide * t);
    if (tone.vibrato_hz > 0) f *= 1 + tone.vibrato_depth * std::sin(kTwoPi * tone.vibrato_hz * t);
    // Phase is summed step by step because f changes with glide and vibrato; sin(kTwoPi * f * t)
    // would give the wrong pitch.
    phase += kTwoPi * f / kSampleRate;
    const float attack = tone.attack > 0 ? std::min(1.0f, t / tone.attack) : 1.0f;
    const float release = std::min(1.0f, (tone.length - t) / 0.005f);  // no click at the cut
    out[first + i] += tone.amp * attack * release * std::exp(-t / tone.decay) * std::sin(phase);
  }
}

void add_bell(Samples& out, float freq, float start, float amp, float decay) {
  static constexpr float kRatios[] = {1.0f, 2.0f, 3.01f, 4.17f, 5.43f};
  static constexpr float kLevels[] = {1.0f, 0.45f, 0.25f, 0.12f, 0.06f};
  for (int i = 0; i < 5; ++i) {
    // After five time constants the fundamental is below 1 percent, so the bell can stop there.
    // The fifth partial decays 4.2 times faster. Above roughly 4060 Hz the top partial would pass
    // half the sample rate and fold back.
    add_tone(out, {.freq = freq * kRatios[i],
                   .start = start,
                   .length = decay * 5,
                   .amp = amp * kLevels[i],
                   .attack = 0.002f,
                   .decay = decay / (1 + i * 0.8f)});
  }
}

void add_note(Samples& out, float freq, float start, float length, float amp) {
  static constexpr float kLevels[] = {1.0f, 0.35f, 0.18f, 0.08f};
  for (int i = 0; i < 4; ++i) {
    // The fundamental is still at about 19 percent when the note ends, so add_tone's release ramp
    // does the final damping.
    add_tone(out, {.freq = freq * (i + 1),
                   .start = start,
                   .length = length,
                   .amp = amp * kLevels[i],
                   .attack = 0.012f,
                   .decay = length * 0.6f / (1 + i * 0.5f)});
  }
}

void add_noise(Samples& out, const NoiseBurst& burst) {
  NoiseSource noise(burst.seed);
  BandPass filter(burst.centre_hz, burst.q);
  const std::size_t first = index_of(burst.start);
  const std::size_t count = index_of(burst.length);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float attack = burst.attack > 0 ? std::min(1.0f, t / burst.attack) : 1.0f;
    const float release = std::min(1.0f, (burst.length - t) / 0.004f);
    out[first + i] += burst.amp * attack * release * std::exp(-t / burst.decay) * filter.process(noise.next());
  }
}

void add_knock(Samples& out, float start, float amp, float pitch, float hardness, std::uint32_t seed) {
  // Modes of a free wooden bar; wood damps the upper ones quickly.
  static constexpr float kRatios[] = {1.0f, 2.76f, 5.40f};
  static constexpr float kLevels[] = {1.0f, 0.5f, 0.22f};
  for (int i = 0; i < 3; ++i) {
    // The third mode's time constant is about 10 ms against 35 ms for the first.
    add_tone(out, {.freq = pitch * kRatios[i],
                   .start = start,
                   .length = 0.25f,
                   .amp = amp * kLevels[i] * 0.6f,
                   .attack = 0.0005f,
                   .decay = 0.035f / (1 + i * 1.2f)});
  }
  // Hardness moves loudness, decay and colour together: 0 gives 1.2 times amp, 8 ms and 1800 Hz,
  // while 1 gives 3.2 times, 4 ms and 5000 Hz.
  add_noise(out, {.start = start,
                  .length = 0.05f,
                  .amp = amp * (1.2f + 2.0f * hardness),
                  .attack = 0.0002f,
                  .decay = 0.004f + 0.004f * (1 - hardness),
                  .centre_hz = 1800 + 3200 * hardness,
                  .q = 0.9f,
                  .seed = seed});
}

void normalize(Samples& out, float peak) {
  float largest = 0;
  for (float s : out) largest = std::max(largest, std::fabs(s));
  // A silent or empty clip is left as it is, avoiding a division by zero.
  if (largest <= 0) return;
  for (float& s : out) s *= peak / largest;
}

void fade_edges(Samples& out, float fade_in, float fade_out) {
  // Capped at the clip length, so a fade longer than the clip stays within the buffer.
  const std::size_t in = std::min(index_of(fade_in), out.size()), fade = std::min(index_of(fade_out), out.size());
  for (std::size_t i = 0; i < in; ++i) out[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
}

// Twelve semitones double the frequency; 3 gives about 523 Hz, and negative or fractional values
// work too.
float note_hz(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

}  // namespace assetgen
