// A small additive/FM synthesiser: a few instrument voices, notes placed on
// a mono buffer (optionally wrapping round so that music loops without a
// seam), a circular reverb, peak normalisation and a 16-bit WAV writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

enum class Voice {
  Pluck,   // bright struck string with a fast decay (santur-like)
  Bell,    // FM bell
  Pad,     // soft detuned sustained chord tone
  Bass,    // round low sine
  Brass,   // warm additive horn for the fanfare
  Marimba  // wooden mallet
};

struct Sound {
  int rate = 44100;
  bool loop = false;  // notes and effects wrap round the end
  std::vector<float> samples;

  Sound(int rateHz, double seconds, bool looping);
  double Seconds() const { return static_cast<double>(samples.size()) / rate; }

  // One note: start and length in seconds, frequency in Hz, peak amplitude.
  void Note(Voice v, double start, double length, double freq, double amp);
  // A tone gliding from f0 to f1 with an exponential decay (thuds, ticks).
  void Glide(double start, double length, double f0, double f1, double amp, double decay);
  // Filtered noise burst.
  void Noise(double start, double length, double amp, double decay, double smoothing, uint32_t seed);

  // Schroeder reverb; on a looping sound the tail wraps round to the start.
  void Reverb(double mix, double roomSeconds, double feedback);
  // Short fade-in and fade-out so one-shot sounds start and end at silence.
  void EdgeFades(double inSeconds, double outSeconds);
  // Scale so the loudest sample sits at `peak` (linear, 0.5 = -6 dBFS).
  void Normalise(double peak);
};

// 16-bit PCM mono WAV.
void WriteWav(const Sound& s, const std::filesystem::path& file);

// Equal temperament: MIDI note number to Hz.
double Midi(double note);

}  // namespace assetgen
