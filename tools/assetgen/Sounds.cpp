/*
 * Synthesises short effects and looping tunes in memory and writes them out as WAV files with a
 * manifest. An effect mixes notes, glides or noise into a Sound, adds reverb where wanted, then
 * fades its edges and normalises last, so nothing later shifts the peak. The tunes are rows of
 * data that Compose turns into music with a seeded generator. WriteSounds runs the makers in table
 * order and puts the manifest in place only after the last one.
 */
#include "Sounds.h"

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Synth.h"

namespace assetgen {

namespace {

constexpr int kFxRate = 44100;
constexpr int kMusicRate = 22050;
constexpr double kFxPeak = 0.56;     // about -5 dBFS
constexpr double kMusicPeak = 0.5;   // -6 dBFS

// Note lets a pluck ring for at least 1.6 s, far beyond this 0.45 s buffer, so the fade over the
// last 0.08 s is what hides the cut.
Sound LetterTouch() {
  Sound s(kFxRate, 0.45, false);
  s.Note(Voice::Pluck, 0.0, 0.3, Midi(76), 0.8);   // E5
  s.Note(Voice::Bell, 0.0, 0.2, Midi(88), 0.12);   // a glint an octave up
  s.EdgeFades(0.0, 0.08);
  s.Normalise(kFxPeak * 0.8);
  return s;
}

Sound ButtonClick() {
  Sound s(kFxRate, 0.09, false);
  // A decay of 70 leaves about 0.4 percent after 0.08 s (e to the -5.6), so the click dies away
  // before the buffer ends.
  s.Glide(0.0, 0.08, 1900, 1500, 0.5, 70);
  s.Glide(0.0, 0.08, 700, 560, 0.6, 45);
  s.Noise(0.0, 0.012, 0.25, 300, 0.5, 7);
  s.EdgeFades(0.0, 0.02);
  s.Normalise(kFxPeak * 0.7);
  return s;
}

Sound WordFound() {
  Sound s(kFxRate, 1.6, false);
  const double notes[4] = {72, 76, 79, 84};  // C E G C, rising
  for (int i = 0; i < 4; ++i) {
    // Notes start at 0, 0.085, 0.17 and 0.255 s and grow from 0.5 to 0.8 in level; the sparkle at
    // 0.34 s takes the next step of the same pulse.
    s.Note(Voice::Bell, i * 0.085, 0.4, Midi(notes[i]), 0.5 + 0.1 * i);
    s.Note(Voice::Pluck, i * 0.085, 0.3, Midi(notes[i] - 12), 0.25);
  }
  s.Note(Voice::Bell, 0.34, 0.6, Midi(91), 0.25);  // sparkle
  s.Reverb(0.35, 0.031, 0.7);
  s.EdgeFades(0.0, 0.25);
  s.Normalise(kFxPeak);
  return s;
}

Sound WordExtra() {
  Sound s(kFxRate, 1.1, false);
  s.Note(Voice::Bell, 0.0, 0.4, Midi(81), 0.45);  // A5
  s.Note(Voice::Bell, 0.11, 0.5, Midi(88), 0.4);  // E6
  s.Reverb(0.35, 0.029, 0.65);
  s.EdgeFades(0.0, 0.2);
  s.Normalise(kFxPeak * 0.75);
  return s;
}

Sound WordWrong() {
  Sound s(kFxRate, 0.55, false);
  s.Glide(0.0, 0.22, 150, 95, 0.9, 14);
  s.Glide(0.16, 0.3, 120, 72, 0.9, 11);
  // A smoothing of 0.93 lets the noise move only 7 percent towards each new random value, which
  // leaves a dull thud under each glide instead of a hiss.
  s.Noise(0.0, 0.05, 0.12, 60, 0.93, 11);
  s.Noise(0.16, 0.05, 0.1, 60, 0.93, 13);
  s.EdgeFades(0.0, 0.06);
  s.Normalise(kFxPeak * 0.85);
  return s;
}

Sound Coin() {
  Sound s(kFxRate, 0.7, false);
  // Two quick bright tones, the second ringing: B5 then E6.
  auto tone = [&](double at, double len, double f, double amp) {
    // Equal start and end pitches make Glide hold a steady tone. The odd harmonics 1, 3 and 5 get
    // decays of 12, 18 and 24, so the brightness goes first.
    for (int h = 1; h <= 5; h += 2) s.Glide(at, len, f * h, f * h, amp / (h * 1.5), 9 + h * 3);
    s.Note(Voice::Bell, at, len, f * 2, amp * 0.25);
  };
  tone(0.0, 0.09, Midi(83), 0.5);
  tone(0.075, 0.6, Midi(88), 0.6);
  s.EdgeFades(0.0, 0.1);
  s.Normalise(kFxPeak * 0.8);
  return s;
}

Sound WheelTick() {
  Sound s(kFxRate, 0.045, false);
  s.Glide(0.0, 0.04, 2600, 2200, 0.5, 180);
  s.Glide(0.0, 0.04, 1100, 1000, 0.5, 120);
  s.Noise(0.0, 0.006, 0.3, 500, 0.3, 3);
  s.EdgeFades(0.0, 0.008);
  s.Normalise(kFxPeak * 0.6);
  return s;
}

Sound Win() {
  Sound s(kFxRate, 2.6, false);
  // Ta-ta-ta-taaa on a warm horn, over a chord, with bells on top.
  const double t[4] = {0.0, 0.13, 0.26, 0.42};
  const double n[4] = {67, 72, 76, 79};  // G C E G
  for (int i = 0; i < 3; ++i) s.Note(Voice::Brass, t[i], 0.11, Midi(n[i]), 0.5);
  s.Note(Voice::Brass, t[3], 1.1, Midi(n[3]), 0.55);
  s.Note(Voice::Brass, t[3], 1.1, Midi(72), 0.35);
  s.Note(Voice::Brass, t[3], 1.1, Midi(64), 0.3);
  s.Note(Voice::Bass, t[3], 1.0, Midi(48), 0.5);
  for (int i = 0; i < 5; ++i) s.Note(Voice::Bell, t[3] + 0.06 * i, 0.4, Midi(84 + (i % 3) * 4 - (i / 3) * 5), 0.18);
  s.Reverb(0.3, 0.035, 0.72);
  // The last bell starts at 0.66 s and rings for 2.2 s, past the 2.6 s end, so this long fade
  // covers the cut tail.
  s.EdgeFades(0.0, 0.4);
  s.Normalise(kFxPeak);
  return s;
}

// --------------------------------------------------------------- music

// A deterministic little random source so every build writes the same tune.
struct Lcg {
  uint32_t v;
  uint32_t Next() { return v = v * 1664525u + 1013904223u; }
  // The low bits of such a generator repeat after short cycles, so the lowest eight are dropped
  // before the remainder is taken. n must be above zero.
  int Below(int n) { return static_cast<int>((Next() >> 8) % static_cast<uint32_t>(n)); }
};

// The tunes below fill these fields by position, so their order matters. Each chord needs its root
// first, and the scale must not be empty and should rise, since the melody moves by index.
struct Tune {
  double bpm;
  int beatsPerBar;
  std::vector<std::vector<int>> chords;  // MIDI notes per chord, two bars each
  std::vector<int> scale;                // melody notes to walk over
  Voice lead;
  double leadLevel;
  double restChance;  // calmer tunes leave more of the air to the pad
  bool pulse;         // soft bass on every bar
  uint32_t seed;
};

// Lays pad and bass under each chord, then walks a melody over the same time line. All random
// choices come from one generator in a fixed order, so one more draw anywhere changes every later
// note of the tune.
Sound Compose(const Tune& tune) {
  const double beat = 60.0 / tune.bpm;
  const int bars = static_cast<int>(tune.chords.size()) * 2;
  const double length = bars * tune.beatsPerBar * beat;
  Sound s(kMusicRate, length, true);
  Lcg rng{tune.seed};

  // Pad and bass.
  for (size_t c = 0; c < tune.chords.size(); ++c) {
    const double at = c * 2 * tune.beatsPerBar * beat;
    const double len = 2 * tune.beatsPerBar * beat;
    // The pad is written 0.2 s short but Note adds a 1.2 s release, so each chord overlaps the
    // next by a second, and the last one wraps into the first.
    for (int note : tune.chords[c]) s.Note(Voice::Pad, at, len - 0.2, Midi(note), 0.16);
    const int root = tune.chords[c][0];
    s.Note(Voice::Bass, at, len * 0.5, Midi(root - 12), 0.28);
    if (tune.pulse) {
      // With the note above, the bass sounds every half bar: beats 0, 2, 4 and 6 of an eight-beat
      // chord.
      for (int b = 1; b < 4; ++b) s.Note(Voice::Bass, at + b * tune.beatsPerBar * beat * 0.5, beat, Midi(root - 12), 0.14);
    }
  }

  // Melody: a walk over the scale in two-bar phrases; strong beats lean
  // to chord tones and every phrase comes to rest on one.
  int pos = static_cast<int>(tune.scale.size()) / 2;
  // Compares pitches modulo 12, so any octave of a chord note counts. In the menu tune the walk
  // starts at index 5 (71); the first chord holds 57, so index 4 (69) wins at distance 1. Ties go
  // to the lower index, and without a match the position stays.
  auto nearestChordTone = [&](const std::vector<int>& chord) {
    int best = pos, bestDist = 1000;
    for (int i = 0; i < static_cast<int>(tune.scale.size()); ++i)
      for (int c : chord)
        if ((tune.scale[i] - c) % 12 == 0 && std::abs(i - pos) < bestDist) {
          best = i;
          bestDist = std::abs(i - pos);
        }
    return best;
  };
  // Every row adds up to four beats. The time line advances by these values, not by beatsPerBar,
  // so a tune in another metre would need rows of its own.
  const std::vector<std::vector<double>> rhythms = {
      {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}, {2, 1, 1}, {0.5, 0.5, 0.5, 0.5, 2}};
  for (size_t c = 0; c < tune.chords.size(); ++c) {
    const auto& chord = tune.chords[c];
    const double phraseStart = c * 2 * tune.beatsPerBar * beat;
    // A resting phrase mutes only its first bar. The walk and its random draws still run, so the
    // second bar continues from where the silent one led.
    const bool rest = rng.Below(100) < tune.restChance * 100;
    double t = 0;
    for (int bar = 0; bar < 2; ++bar) {
      // The closing bar picks row 2 or 3, which both end on a two-beat note, so the phrase has
      // time to settle.
      const auto& r = bar == 1 ? rhythms[static_cast<size_t>(2 + rng.Below(2))] : rhythms[static_cast<size_t>(rng.Below(6))];
      double bt = 0;
      for (size_t k = 0; k < r.size(); ++k) {
        const bool last = bar == 1 && k + 1 == r.size();
        if (last || bt == 0) {
          pos = nearestChordTone(chord);
        } else {
          int step = rng.Below(5) - 2;  // -2..2 scale steps
          // A zero step would repeat the note, so it becomes one step up; the clamp can still
          // repeat a note at either end of the scale.
          if (step == 0) step = 1;
          pos = std::clamp(pos + step, 0, static_cast<int>(tune.scale.size()) - 1);
        }
        const double dur = r[k] * beat;
        if (!rest || bar == 1) {
          const double amp = tune.leadLevel * (bt == 0 ? 1.0 : 0.8);
          s.Note(tune.lead, phraseStart + t, dur, Midi(tune.scale[static_cast<size_t>(pos)]), amp);
          // A soft echo an eighth later, like the ring of struck strings.
          s.Note(tune.lead, phraseStart + t + beat * 0.75, dur, Midi(tune.scale[static_cast<size_t>(pos)] + 12),
                 amp * 0.18);
        }
        t += dur;
        bt += r[k];
      }
    }
  }
  s.Reverb(0.45, 0.043, 0.78);
  // There are no edge fades here, because they would leave a dip at the loop's seam.
  s.Normalise(kMusicPeak);
  return s;
}

// Five chords of two bars make 40 beats, about 33.3 s at 72 bpm.
Sound MusicMenu() {
  // Calm, D dorian, slow.
  return Compose({72, 4, {{50, 57, 62, 65}, {46, 53, 58, 62}, {48, 55, 60, 64}, {45, 52, 57, 60}, {50, 57, 62, 69}},
                  {62, 64, 65, 67, 69, 71, 72, 74, 76, 77}, Voice::Pluck, 0.42, 0.35, false, 1401});
}

Sound MusicLevel() {
  // Lighter, A minor pentatonic over a walking progression.
  return Compose({84, 4,
                  {{45, 52, 57, 60}, {41, 48, 53, 57}, {43, 50, 55, 59}, {40, 47, 52, 55}, {45, 52, 57, 64}, {43, 50, 55, 62}},
                  {64, 67, 69, 72, 74, 76, 79, 81}, Voice::Marimba, 0.5, 0.25, true, 2718});
}

Sound MusicWin() {
  // Bright, C major (mahur-like), a little quicker.
  return Compose({100, 4,
                  {{48, 55, 60, 64}, {41, 53, 57, 60}, {45, 52, 57, 60}, {43, 55, 59, 62}, {41, 53, 57, 65}, {43, 55, 62, 67}},
                  {67, 69, 72, 74, 76, 77, 79, 81, 84}, Voice::Pluck, 0.45, 0.1, true, 3141});
}

// The name becomes both the file stem and the first field of a manifest line, which is separated
// by spaces, so it must not contain one.
struct Entry {
  const char* name;
  std::function<Sound()> make;
};

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"letter_touch", LetterTouch}, {"button_click", ButtonClick}, {"word_found", WordFound},
      {"word_extra", WordExtra},     {"word_wrong", WordWrong},     {"coin", Coin},
      {"wheel_tick", WheelTick},     {"win", Win},                  {"music_menu", MusicMenu},
      {"music_level", MusicLevel},   {"music_win", MusicWin}};
  return entries;
}

}  // namespace

int SoundCount() { return static_cast<int>(Entries().size()); }

void WriteSounds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  // Written under another name and renamed at the end, so a run that fails half way never leaves a
  // new manifest naming sounds that were not made.
  const auto partial = dir / "manifest.txt.part";
  std::ofstream out(partial, std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + partial.string());
  for (const auto& e : Entries()) {
    const Sound s = e.make();
    WriteWav(s, dir / (std::string(e.name) + ".wav"));
    // The 2.6 s win sound gives "win 44100 1 114660"; the 1 is the channel count, and a looping
    // sound gets a fifth field.
    out << e.name << ' ' << s.rate << " 1 " << s.samples.size() << (s.loop ? " loop" : "") << '\n';
  }
  // Closing flushes the buffered text, so a failed write shows in the check that follows, before
  // the rename.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + partial.string());
  std::filesystem::rename(partial, dir / "manifest.txt");
}

}  // namespace assetgen
