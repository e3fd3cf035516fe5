/*
 * Renders instrument notes, pitch glides and noise by adding them sample by sample into one mono
 * float buffer, then processes and saves that buffer. The generators all write through Put, which
 * alone decides whether a sample past the end wraps or is dropped. Since they only add, sounds may
 * overlap and the sum may pass 1.0. Reverb, EdgeFades and Normalise rework the whole buffer, so
 * they belong after the last note, with Normalise at the end to bring the level back into range
 * for WriteWav.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {
constexpr double kTau = 2 * M_PI;
}

// Note 69 is 440 Hz and twelve steps double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Sound::Sound(int rateHz, double seconds, bool looping)
    : rate(rateHz), loop(looping), samples(static_cast<size_t>(std::lround(seconds * rateHz)), 0.0f) {}

namespace {

// Adds v at index i; a looping sound wraps, a one-shot drops what falls off.
inline void Put(Sound& s, long i, double v) {
  const long n = static_cast<long>(s.samples.size());
  if (n == 0) return;
  if (s.loop) {
    i %= n;
    // The remainder keeps the sign of i, so a negative index needs one more lap: with n = 100, -30
    // becomes 70, while 250 has already become 50.
    if (i < 0) i += n;
  } else if (i < 0 || i >= n) {
    return;
  }
  s.samples[static_cast<size_t>(i)] += static_cast<float>(v);
}

// A linear rise from 0 to 1 over a seconds, which keeps a note from starting with a click.
double Attack(double t, double a) { return t < a ? t / a : 1.0; }

}  // namespace

void Sound::Note(Voice v, double start, double length, double freq, double amp) {
  const long i0 = std::lround(start * rate);
  // Plucked and struck voices ring past their written length.
  double ring = length;
  // The extra time leaves room for the release curves below. A bass falls by e to the -4.8 in its
  // 0.6 s, to under one percent, so stopping there is barely heard.
  switch (v) {
    case Voice::Pluck: ring = std::max(length, 1.6); break;
    case Voice::Bell: ring = std::max(length, 2.2); break;
    case Voice::Marimba: ring = std::max(length, 0.8); break;
    case Voice::Bass: ring = length + 0.6; break;
    case Voice::Pad: ring = length + 1.2; break;
    case Voice::Brass: ring = length + 0.25; break;
  }
  const long count = std::lround(ring * rate);
  const double dt = 1.0 / rate;
  if (v == Voice::Pluck) {
    // Partials decay faster the higher they are; a hint of stretch keeps it
    // metallic like a hammered string. Each partial is a rotating phasor
    // with a per-sample decay factor, which keeps long tunes quick.
    struct Partial {
      double re, im, cr, ci, gain, decay;
    };
    std::vector<Partial> ps;
    for (int h = 1; h <= 6; ++h) {
      const double f = freq * h * (1.0 + 0.0008 * h * h);
      // Partials close to half the sample rate would fold back as false tones. The limit is 9922.5
      // Hz at a rate of 22050; h only raises f, so the loop can stop at the first one above it.
      if (f > rate * 0.45) break;
      const double w = kTau * f * dt;
      // Starting at (0, level) puts each partial at its crest, so the 2 ms attack below is needed
      // to remove the jump. Decay runs from 3.8 per second for the first partial to 11.8 for the
      // sixth.
      ps.push_back({0.0, 1.0 / std::pow(h, 1.2), std::cos(w), std::sin(w), 1.0, std::exp(-dt * (2.2 + 1.6 * h))});
    }
    for (long k = 0; k < count; ++k) {
      double y = 0;
      for (auto& p : ps) {
        y += p.im * p.gain;
        // Turns the phasor by one sample's angle. The new real part waits in a local because the
        // imaginary part still needs the old one.
        const double re = p.re * p.cr - p.im * p.ci;
        p.im = p.re * p.ci + p.im * p.cr;
        p.re = re;
        p.gain *= p.decay;
      }
      Put(*this, i0 + k, y * Attack(k * dt, 0.002) * 0.6 * amp);
    }
    return;
  }
  for (long k = 0; k < count; ++k) {
    const double t = k * dt;
    double y = 0;
    switch (v) {
      case Voice::Pluck:
        break;  // rendered below with running oscillators
      case Voice::Bell: {
        // The modulation depth falls from 1.8 to about 0.24 after half a second, so a clangorous
        // strike settles into a nearly pure tone. The ratio of 3.5 keeps the overtones off the
        // harmonic series.
        const double index = 1.8 * std::exp(-t * 4.0);
        const double mod = std::sin(kTau * freq * 3.5 * t) * index;
        y = std::sin(kTau * freq * t + mod) * std::exp(-t * 2.4) * Attack(t, 0.003);
        y += 0.25 * std::sin(kTau * freq * 2.0 * t) * std::exp(-t * 4.5);
        break;
      }
      case Voice::Marimba: {
        y = std::sin(kTau * freq * t) * std::exp(-t * 7.0) + 0.3 * std::sin(kTau * freq * 4.0 * t) * std::exp(-t * 22.0);
        y *= Attack(t, 0.002);
        break;
      }
      case Voice::Bass: {
        // The slow decay runs from the start; the faster release joins in only once the written
        // length has passed.
        const double env = Attack(t, 0.01) * std::exp(-t * 1.4) * (t > length ? std::exp(-(t - length) * 8.0) : 1.0);
        y = (std::sin(kTau * freq * t) + 0.18 * std::sin(kTau * freq * 2 * t)) * env;
        break;
      }
      case Voice::Pad: {
        // Slow swell, slow release, three gently detuned voices.
        const double a = std::min(1.0, t / 0.9);
        const double rel = t > length ? std::exp(-(t - length) * 3.0) : 1.0;
        // A smoothstep curve: it leaves 0 and reaches 1 with no slope, passing one half at 0.45 s.
        const double env = a * a * (3 - 2 * a) * rel;
        y = std::sin(kTau * freq * t) + 0.7 * std::sin(kTau * freq * 1.003 * t + 1.0) +
            0.7 * std::sin(kTau * freq * 0.997 * t + 2.0) + 0.12 * std::sin(kTau * freq * 2.0 * t);
        // The four weights add up to 2.52, so this factor keeps the sum below about 0.83.
        y *= env * 0.33;
        break;
      }
      case Voice::Brass: {
        const double a = Attack(t, 0.03);
        const double rel = t > length ? std::exp(-(t - length) * 18.0) : 1.0;
        const double bright = 0.35 + 0.65 * std::exp(-t * 3.0);
        for (int h = 1; h <= 8; ++h) {
          const double f = freq * h;
          if (f > rate * 0.45) break;
          // Brightness falls from 1 towards 0.35 and is raised to h - 1, so the upper harmonics
          // fade while the fundamental keeps its level. The inner sine is a 5 Hz vibrato.
          y += std::sin(kTau * f * t + 0.3 * std::sin(kTau * 5.0 * t)) * std::pow(bright, h - 1) / h;
        }
        y *= a * rel * 0.5;
        break;
      }
    }
    Put(*this, i0 + k, y * amp);
  }
}

void Sound::Glide(double start, double length, double f0, double f1, double amp, double decay) {
  const long i0 = std::lround(start * rate);
  const long count = std::lround(length * rate);
  double phase = 0;
  for (long k = 0; k < count; ++k) {
    const double t = static_cast<double>(k) / rate;
    const double u = static_cast<double>(k) / count;
    // Moves by equal ratios, as pitch is heard: halfway from 1900 to 1500 Hz is about 1688 Hz.
    // Both ends must be above zero.
    const double f = f0 * std::pow(f1 / f0, u);
    // The phase is summed step by step because the frequency changes; multiplying the current
    // frequency by t would bend the pitch wrongly.
    phase += kTau * f / rate;
    // The last 15 percent runs down to zero, so a glide with a weak decay still ends without a
    // click.
    const double fade = u > 0.85 ? (1 - u) / 0.15 : 1.0;
    Put(*this, i0 + k, std::sin(phase) * std::exp(-t * decay) * Attack(t, 0.002) * fade * amp);
  }
}

void Sound::Noise(double start, double length, double amp, double decay, double smoothing, uint32_t seed) {
  const long i0 = std::lround(start * rate);
  const long count = std::lround(length * rate);
  double y = 0;
  for (long k = 0; k < count; ++k) {
    seed = seed * 1664525u + 1013904223u;
    const double white = (seed >> 8) / double(1u << 24) * 2 - 1;
    // A one-pole low-pass: smoothing 0 passes white noise, values near 1 leave a quieter, darker
    // rumble.
    y += (white - y) * (1.0 - smoothing);
    const double t = static_cast<double>(k) / rate;
    Put(*this, i0 + k, y * std::exp(-t * decay) * Attack(t, 0.001) * amp);
  }
}

void Sound::Reverb(double mix, double room, double feedback) {
  const size_t n = samples.size();
  if (n == 0) return;
  // Unequal delays keep the echoes from landing together. A room of 0.031 s at 44100 Hz gives
  // 1367, 1544, 1736 and 1927 samples.
  const double combTimes[4] = {room, room * 1.13, room * 1.27, room * 1.41};
  const double allTimes[2] = {0.005, 0.0017};
  std::vector<float> wet(n, 0.0f);
  // A looping sound runs the reverb over two laps and keeps the second, so
  // the tail from the end has already flowed into the start.
  const int laps = loop ? 2 : 1;
  std::vector<std::vector<double>> combs(4), alls(2);
  std::vector<size_t> ci(4, 0), ai(2, 0);
  for (int c = 0; c < 4; ++c) combs[c].assign(std::max<size_t>(1, size_t(combTimes[c] * rate)), 0.0);
  for (int a = 0; a < 2; ++a) alls[a].assign(std::max<size_t>(1, size_t(allTimes[a] * rate)), 0.0);
  std::vector<double> damp(4, 0.0);
  for (int lap = 0; lap < laps; ++lap) {
    for (size_t i = 0; i < n; ++i) {
      const double x = samples[i];
      double sum = 0;
      for (int c = 0; c < 4; ++c) {
        double& cell = combs[c][ci[c]];
        const double out = cell;
        damp[c] = out * 0.6 + damp[c] * 0.4;
        // The cell is read before it is overwritten, so the buffer's size is the delay. Damping
        // inside the loop dulls each repeat, and feedback must stay below 1 or the echoes would
        // grow.
        cell = x + damp[c] * feedback;
        ci[c] = (ci[c] + 1) % combs[c].size();
        sum += out;
      }
      double y = sum * 0.25;
      for (int a = 0; a < 2; ++a) {
        double& cell = alls[a][ai[a]];
        const double buf = cell;
        // The cell takes the incoming y, so it must be stored before y is replaced.
        cell = y + buf * 0.5;
        y = buf - y * 0.5;
        ai[a] = (ai[a] + 1) % alls[a].size();
      }
      if (lap == laps - 1) wet[i] = static_cast<float>(y);
    }
  }
  // The dry samples stay untouched until here because a second lap reads them again. A mix of 0.3
  // gives 0.85 dry plus 0.3 wet, which can raise the peak.
  for (size_t i = 0; i < n; ++i) samples[i] = static_cast<float>(samples[i] * (1 - mix * 0.5) + wet[i] * mix);
}

void Sound::EdgeFades(double in, double out) {
  const size_t n = samples.size();
  // Fades are capped at the buffer's length. A zero fade skips its loop, so nothing is divided by
  // zero.
  const size_t a = std::min(n, static_cast<size_t>(in * rate));
  const size_t b = std::min(n, static_cast<size_t>(out * rate));
  for (size_t i = 0; i < a; ++i) samples[i] *= static_cast<float>(double(i) / a);
  for (size_t i = 0; i < b; ++i) samples[n - 1 - i] *= static_cast<float>(double(i) / b);
}

void Sound::Normalise(double peak) {
  float m = 0;
  for (float v : samples) m = std::max(m, std::fabs(v));
  // A silent or empty buffer has no peak to scale by and is left as it is.
  if (m <= 0) return;
  const float k = static_cast<float>(peak / m);
  for (float& v : samples) v *= k;
}

void WriteWav(const Sound& s, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  // Writes the bytes low end first, as WAV wants, whatever the machine's own byte order.
  auto u32 = [&](uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
  };
  auto u16 = [&](uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
  out.write("RIFF", 4);
  // The size field leaves out its own eight bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36. A 3969-sample click has 7938 data bytes, so it stores 7974.
  u32(36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(s.rate));
  u32(static_cast<uint32_t>(s.rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (float v : s.samples) {
    // Clamped first, since a value above 1.0 would wrap to the opposite sign in 16 bits. Full
    // scale is plus or minus 32767, and 0.5 rounds to 16384.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0);
    u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace assetgen
