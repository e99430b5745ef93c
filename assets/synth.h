#pragma once
// Sound synthesis building blocks: tones with envelopes and glides, bell and wood-knock voices, filtered noise.
// Everything mixes additively into a mono buffer at kSampleRate; noise comes from a seeded generator so the clips
// are the same on every run.
#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

Samples silence(float seconds);

// A sine voice: frequency gliding exponentially from `freq` to `end_freq` (0 = no glide) over `length` seconds,
// an attack ramp and an exponential decay with time constant `decay`, optional vibrato.
struct Tone {
  float freq;
  float start = 0;
  float length = 1;
  float amp = 1;
  float attack = 0.003f;
  float decay = 0.3f;
  float end_freq = 0;
  float vibrato_hz = 0;
  float vibrato_depth = 0;  // relative frequency deviation
};
void add_tone(Samples& out, const Tone& tone);

// A struck bell or glockenspiel note: a few inharmonic partials that die out faster the higher they are.
void add_bell(Samples& out, float freq, float start, float amp, float decay);
// A softly voiced note made of harmonics (an organ/mallet blend), for melodies.
void add_note(Samples& out, float freq, float start, float length, float amp);

// Noise shaped by a band-pass filter (centre, q) and an exponential decay, starting at `start`.
struct NoiseBurst {
  float start = 0;
  float length = 0.1f;
  float amp = 1;
  float attack = 0.001f;
  float decay = 0.03f;
  float centre_hz = 2000;
  float q = 1;
  std::uint32_t seed = 1;
};
void add_noise(Samples& out, const NoiseBurst& burst);

// Two hard wooden bodies meeting: a click of filtered noise over the ringing modes of a small wooden bar.
// `pitch` sets the size of the body (Hz of its lowest mode); `hardness` 0..1 brightens the click.
void add_knock(Samples& out, float start, float amp, float pitch, float hardness, std::uint32_t seed);

// Scales the clip so its largest sample has magnitude `peak`.
void normalize(Samples& out, float peak);
// Short linear fades so the clip starts and ends at zero without a click.
void fade_edges(Samples& out, float fade_in, float fade_out);

// The frequency of a note `semitones` above A4 (440 Hz).
float note_hz(float semitones);

}  // namespace assetgen
