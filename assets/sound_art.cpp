// The game's sound clips, synthesised: interface chimes and jingles, card sounds, and the wooden knocks of the board.
#include <cmath>
#include <string_view>
#include <tuple>

#include "art.h"
#include "asset_names.h"
#include "synth.h"

namespace assetgen {

namespace {

// Semitones above A4 of the notes used below.
constexpr float kC5 = 3, kD5 = 5, kE5 = 7, kG5 = 10, kA5 = 12, kB5 = 14, kC6 = 15, kE6 = 19, kG6 = 22, kC7 = 27;

// Last step for most clips. Fading comes before scaling, since a fade applied afterwards could
// pull the loudest sample below peak. Because of the scaling, the amp values inside a clip set
// only the balance between its voices, not the final loudness.
Samples finished(Samples s, float peak) {
  fade_edges(s, 0.001f, 0.01f);
  normalize(s, peak);
  return s;
}

Samples click() {
  Samples s = silence(0.06f);
  add_noise(s, {.length = 0.03f, .amp = 1, .decay = 0.004f, .centre_hz = 3500, .q = 1.5f, .seed = 1});
  add_tone(s, {.freq = 1800, .length = 0.05f, .amp = 0.5f, .attack = 0.0005f, .decay = 0.01f});
  return finished(s, 0.7f);
}

// One second with a tick at its start; the tail dies out well before the end, so the clip loops without a seam.
Samples tick() {
  Samples s = silence(1.0f);
  // The knock's modes end at 0.25 s and the tone below at 0.08 s, so the remaining three quarters
  // of the clip are exact silence.
  add_knock(s, 0.0f, 1.0f, 1400, 0.9f, 2);
  add_tone(s, {.freq = 2600, .length = 0.08f, .amp = 0.25f, .attack = 0.0003f, .decay = 0.012f});
  normalize(s, 0.6f);
  s.front() = 0;
  return s;
}

Samples win() {
  Samples s = silence(2.0f);
  const float melody[] = {kC5, kE5, kG5, kC6};
  // The bells enter 0.12 s apart, the last at 0.36 s, ahead of the chord at 0.5 s.
  for (int i = 0; i < 4; ++i) add_bell(s, note_hz(melody[i]), i * 0.12f, 0.5f, 0.4f);
  for (float n : {kC5, kE5, kG5, kC6, kE6}) {
    add_note(s, note_hz(n), 0.5f, 1.4f, 0.22f);
    // An octave above each chord note. With a decay of 0.6 the bell asks for 3 s, more than the
    // clip holds; it is cut at the buffer end and the closing fade smooths the cut.
    add_bell(s, note_hz(n + 12), 0.5f, 0.12f, 0.6f);
  }
  return finished(s, 0.85f);
}

Samples gameover() {
  Samples s = silence(1.8f);
  const float melody[] = {kG5, kE5, kC5, kG5 - 12};
  for (int i = 0; i < 4; ++i) add_note(s, note_hz(melody[i]), i * 0.22f, 0.5f, 0.4f);
  // The chord falls on the beat after the melody, 4 * 0.22 = 0.88 s, and ends at 1.78 s, just
  // inside the 1.8 s clip.
  for (float n : {kC5 - 12, kE5 - 12, kG5 - 12}) add_note(s, note_hz(n), 0.88f, 0.9f, 0.25f);
  return finished(s, 0.8f);
}

Samples lost() {
  Samples s = silence(1.6f);
  const float melody[] = {kD5, kC5 + 1, kC5};
  // Three falling semitones, played an octave below the table. Each lasts 0.35 s but the next
  // starts after 0.3 s, so they overlap slightly.
  for (int i = 0; i < 3; ++i) add_note(s, note_hz(melody[i] - 12), i * 0.3f, 0.35f, 0.45f);
  // The last note sags with a slow vibrato, an octave doubled softly above it.
  for (auto [note, amp, decay] : {std::tuple{kC5 - 13, 0.45f, 0.5f}, std::tuple{kC5 - 1, 0.15f, 0.4f}}) {
    // kC5 - 13 takes the melody's descent one semitone further, on the next 0.3 s beat. Starting
    // at 0.9 s and lasting 0.7 s, it fills the clip exactly, so a longer note needs a longer
    // buffer.
    add_tone(s, {.freq = note_hz(note),
                 .start = 0.9f,
                 .length = 0.7f,
                 .amp = amp,
                 .attack = 0.02f,
                 .decay = decay,
                 .vibrato_hz = 5.5f,
                 .vibrato_depth = 0.012f});
  }
  return finished(s, 0.75f);
}

// The clip length follows the gap, leaving the second bell 0.6 s to ring. That is two of its time
// constants, where its fundamental is still at about 14 percent, so the fade in finished is what
// ends it cleanly.
Samples two_tone(float first, float second, float gap, float peak) {
  Samples s = silence(gap + 0.6f);
  add_bell(s, note_hz(first), 0, 0.6f, 0.22f);
  add_bell(s, note_hz(second), gap, 0.6f, 0.3f);
  return finished(s, peak);
}

Samples chat() {
  Samples s = silence(0.22f);
  // Two rising chirps; the second enters at 0.07 s, before this one stops at 0.12 s, so they run
  // together.
  add_tone(s, {.freq = 500, .length = 0.12f, .amp = 0.8f, .attack = 0.002f, .decay = 0.05f, .end_freq = 1100});
  add_tone(
      s,
      {.freq = 900, .start = 0.07f, .length = 0.14f, .amp = 0.6f, .attack = 0.002f, .decay = 0.05f, .end_freq = 1500});
  return finished(s, 0.65f);
}

Samples coin_collect() {
  Samples s = silence(0.7f);
  add_bell(s, note_hz(kB5), 0, 0.5f, 0.08f);
  add_bell(s, note_hz(kE6), 0.08f, 0.6f, 0.35f);
  // Five quiet bells climb in whole tones, one every 0.05 s, over the ringing second note.
  for (int i = 0; i < 5; ++i) add_bell(s, note_hz(kC7 + i * 2), 0.12f + i * 0.05f, 0.08f, 0.12f);
  return finished(s, 0.75f);
}

Samples point_scored() {
  Samples s = silence(0.8f);
  add_bell(s, note_hz(kG5), 0, 0.5f, 0.3f);
  add_bell(s, note_hz(kC6), 0.09f, 0.6f, 0.45f);
  // Starts together with the bell above and a fifth higher, so the two are heard as one brighter
  // strike.
  add_bell(s, note_hz(kG6), 0.09f, 0.15f, 0.3f);
  return finished(s, 0.75f);
}

// A soft two-note buzzer: detuned low tones with odd harmonics.
Samples foul() {
  Samples s = silence(0.7f);
  for (int note = 0; note < 2; ++note) {
    // The second note is about three semitones lower and enters at 0.25 s, while the first still
    // has 0.07 s to run.
    const float f = note == 0 ? 220 : 185, t0 = note * 0.25f;
    for (int h = 1; h <= 7; h += 2) {
      // The detuned copy beats against the plain one: 1.3 Hz at 220 Hz, and seven times as fast at
      // the seventh harmonic, which roughens the tone.
      for (float detune : {1.0f, 1.006f}) {
        add_tone(
            s,
            {.freq = f * h * detune, .start = t0, .length = 0.32f, .amp = 0.5f / h, .attack = 0.01f, .decay = 0.25f});
      }
    }
  }
  return finished(s, 0.7f);
}

Samples striker_drag() {
  Samples s = silence(0.3f);
  add_noise(s, {.length = 0.3f, .amp = 1, .attack = 0.06f, .decay = 0.15f, .centre_hz = 900, .q = 0.8f, .seed = 3});
  // A different seed keeps this higher band from following the lower one sample for sample.
  add_noise(s, {.length = 0.3f, .amp = 0.4f, .attack = 0.08f, .decay = 0.12f, .centre_hz = 2600, .q = 1.2f, .seed = 4});
  return finished(s, 0.45f);
}

Samples gem_aquired() {
  Samples s = silence(1.1f);
  const float notes[] = {kE6, kG6, kC7, kE6 + 12};
  for (int i = 0; i < 4; ++i) {
    add_bell(s, note_hz(notes[i]), i * 0.07f, 0.4f, 0.3f);
    // For kE6, about 1319 Hz, the copy is some 5 Hz sharp, which is the rate of the beating.
    add_bell(s, note_hz(notes[i]) * 1.004f, i * 0.07f + 0.01f, 0.25f, 0.3f);  // a slight chorus shimmer
  }
  add_note(s, note_hz(kC6), 0.28f, 0.8f, 0.2f);
  return finished(s, 0.75f);
}

// A card laid on felt: a soft slap with a little low body.
Samples place_card() {
  Samples s = silence(0.15f);
  add_noise(s, {.length = 0.12f, .amp = 1, .attack = 0.001f, .decay = 0.018f, .centre_hz = 1600, .q = 0.6f, .seed = 5});
  add_tone(s, {.freq = 160, .length = 0.08f, .amp = 0.35f, .attack = 0.001f, .decay = 0.02f});
  return finished(s, 0.6f);
}

Samples add_cards() {
  Samples s = silence(0.5f);
  // Seven slaps 55 ms apart, fading from 1.0 to 0.64. The centre cycles through 1800, 2200 and
  // 2600 Hz and each slap has its own seed, so no two are identical.
  for (int i = 0; i < 7; ++i) {
    add_noise(s, {.start = i * 0.055f,
                  .length = 0.06f,
                  .amp = 1.0f - i * 0.06f,
                  .attack = 0.001f,
                  .decay = 0.012f,
                  .centre_hz = 1800.0f + (i % 3) * 400,
                  .q = 0.7f,
                  .seed = 10u + i});
  }
  return finished(s, 0.55f);
}

Samples hit() {
  Samples s = silence(0.25f);
  // The pitch falls a full octave in 0.2 s and gives the thump; the knock adds the contact click.
  add_tone(s, {.freq = 120, .length = 0.2f, .amp = 1, .attack = 0.001f, .decay = 0.06f, .end_freq = 60});
  add_knock(s, 0, 0.6f, 700, 0.6f, 6);
  return finished(s, 0.8f);
}

// Board sounds: wood on wood, the harder the brighter.
Samples knock(float length, float pitch, float hardness, std::uint32_t seed, float peak) {
  // add_knock rings for 0.25 s. A 0.15 s clip cuts that after more than four time constants of the
  // lowest mode, so little is lost.
  Samples s = silence(length);
  add_knock(s, 0, 1, pitch, hardness, seed);
  return finished(s, peak);
}

Samples rim_hit() {
  Samples s = silence(0.3f);
  add_knock(s, 0, 0.8f, 420, 0.4f, 7);
  add_tone(s, {.freq = 140, .length = 0.25f, .amp = 0.5f, .attack = 0.001f, .decay = 0.07f});
  return finished(s, 0.8f);
}

// A piece dropping into the pocket: a thunk, then a rattle as it settles in the net.
Samples pocket_drop() {
  Samples s = silence(0.45f);
  add_tone(s, {.freq = 110, .length = 0.3f, .amp = 1, .attack = 0.002f, .decay = 0.08f, .end_freq = 80});
  add_knock(s, 0, 0.5f, 300, 0.3f, 8);
  // Each later knock is about half as loud and higher in pitch. The last one's modes end at 0.45
  // s, exactly the clip length.
  add_knock(s, 0.12f, 0.25f, 900, 0.5f, 9);
  add_knock(s, 0.2f, 0.12f, 1100, 0.5f, 10);
  return finished(s, 0.8f);
}

Samples slider_slide() {
  Samples s = silence(0.25f);
  add_noise(s, {.length = 0.25f, .amp = 1, .attack = 0.03f, .decay = 0.09f, .centre_hz = 1400, .q = 1.5f, .seed = 11});
  return finished(s, 0.4f);
}

}  // namespace

void make_sounds(AssetSink& sink) {
  sink.save(assets::kClickSound, click());
  sink.save(assets::kTickSound, tick());
  sink.save(assets::kWinSound, win());
  sink.save(assets::kGameoverSound, gameover());
  sink.save(assets::kPlayerTurnSound, two_tone(kE5, kA5, 0.14f, 0.7f));
  // Joining rises from kC5 to kG5 and leaving falls over the same two notes, so direction tells
  // them apart.
  sink.save(assets::kPlayerJoinedSound, two_tone(kC5, kG5, 0.1f, 0.65f));
  sink.save(assets::kPlayerLeftSound, two_tone(kG5, kC5, 0.12f, 0.65f));
  sink.save(assets::kChatSound, chat());
  sink.save(assets::kCoinCollectSound, coin_collect());
  sink.save(assets::kPointScoredSound, point_scored());
  sink.save(assets::kFoulSound, foul());
  sink.save(assets::kStrikerDragSound, striker_drag());
  sink.save(assets::kGemAquiredSound, gem_aquired());
  sink.save(assets::kPlaceCardSound, place_card());
  sink.save(assets::kHitSound, hit());
  sink.save(assets::kAddCardsSound, add_cards());
  sink.save(assets::kLostSound, lost());
  // Hardness 1.0 centres the click at 5000 Hz, against 4360 Hz for the piece hit's 0.8.
  sink.save(assets::kShotSound, knock(0.25f, 650, 1.0f, 12, 0.9f));
  sink.save(assets::kPieceHitSound, knock(0.15f, 1100, 0.8f, 13, 0.75f));
  sink.save(assets::kRimHitSound, rim_hit());
  sink.save(assets::kPocketDropSound, pocket_drop());
  sink.save(assets::kSliderSlideSound, slider_slide());
}

}  // namespace assetgen
