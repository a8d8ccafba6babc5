#include "tools/sample_content/sounds.h"

#include <algorithm>
#include <cmath>

namespace sample {

float NoiseSource::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float BandPass::Run(float input, float centreHz, float rate, float damping) {
  const float f = 2.0f * static_cast<float>(std::sin(kTwoPi * 0.5 * centreHz / rate));
  low_ += f * band_;
  const float high = input - low_ - damping * band_;
  band_ += f * high;
  return band_;
}

float Envelope(double t, double attack, double decay) {
  if (t < 0) return 0.0f;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  return static_cast<float>(rise * std::exp(-t / decay));
}

Sound MakeSound(const char* path, uint32_t channels, double seconds) {
  return Sound{path, kEffectRate, channels,
               std::vector<float>(static_cast<size_t>(seconds * kEffectRate) * channels, 0.0f)};
}

namespace {

// A click: a tick of noise and a short high ping.
Sound Click() {
  Sound sound = MakeSound("sounds/button_click.ogg", 1, 0.12);
  NoiseSource noise;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    sound.samples[i] = 0.35f * noise.Next() * Envelope(t, 0.0005, 0.004) +
                       0.45f * static_cast<float>(std::sin(kTwoPi * 2200.0 * t)) * Envelope(t, 0.001, 0.025) +
                       0.25f * static_cast<float>(std::sin(kTwoPi * 1100.0 * t)) * Envelope(t, 0.001, 0.04);
  }
  return sound;
}

// A soft tick for the pointer moving onto a button.
Sound Over() {
  Sound sound = MakeSound("sounds/button_over.ogg", 1, 0.08);
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    sound.samples[i] = 0.3f * static_cast<float>(std::sin(kTwoPi * 1400.0 * t)) * Envelope(t, 0.002, 0.015);
  }
  return sound;
}

// Air rushing past from left to right: noise through a band that sweeps up and back down.
Sound Swoosh() {
  constexpr double kSeconds = 0.7;
  Sound sound = MakeSound("sounds/swoosh.ogg", 2, kSeconds);
  NoiseSource noise;
  BandPass filter;
  const size_t frames = sound.samples.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    const double p = static_cast<double>(i) / frames;
    const float centre = static_cast<float>(300.0 + 2700.0 * std::sin(M_PI * std::pow(p, 0.7)));
    const float value = filter.Run(noise.Next(), centre, kEffectRate, 0.35f) *
                        static_cast<float>(std::pow(std::sin(M_PI * p), 2.0)) * 0.6f;
    sound.samples[2 * i] = value * static_cast<float>(1.0 - p);
    sound.samples[2 * i + 1] = value * static_cast<float>(p);
  }
  return sound;
}

// A bell: partials at the inharmonic ratios of a struck bar, the higher ones dying sooner.
Sound Chime() {
  Sound sound = MakeSound("sounds/chime.ogg", 1, 1.4);
  const double partials[][3] = {{1.0, 0.5, 0.9}, {2.76, 0.25, 0.45}, {5.4, 0.12, 0.22}, {8.93, 0.06, 0.12}};
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    float value = 0.0f;
    for (const auto& partial : partials) {
      value += static_cast<float>(partial[1] * std::sin(kTwoPi * 880.0 * partial[0] * t)) * Envelope(t, 0.002, partial[2]);
    }
    sound.samples[i] = 0.7f * value;
  }
  return sound;
}

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Plucked notes one after another, each `step` seconds apart: the pick-up's rising pair and the
// right answer's rising triad.
Sound Notes(const char* path, const std::vector<int>& semitones, double step, double ring) {
  Sound sound = MakeSound(path, 1, step * static_cast<double>(semitones.size()) + ring);
  for (size_t n = 0; n < semitones.size(); ++n) {
    const double hz = NoteHz(semitones[n]), start = step * static_cast<double>(n);
    for (size_t i = static_cast<size_t>(start * kEffectRate); i < sound.samples.size(); ++i) {
      const double t = static_cast<double>(i) / kEffectRate - start;
      sound.samples[i] += 0.35f * static_cast<float>(std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 3 * hz * t)) *
                          Envelope(t, 0.003, ring / 3);
    }
  }
  return sound;
}

// A wooden knock: a low thud with a short noise attack.
Sound Knock() {
  Sound sound = MakeSound("sounds/use.ogg", 1, 0.25);
  NoiseSource noise;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const double hz = 180.0 * std::exp(-t * 6.0) + 90.0;
    sound.samples[i] = 0.6f * static_cast<float>(std::sin(kTwoPi * hz * t)) * Envelope(t, 0.001, 0.05) +
                       0.2f * noise.Next() * Envelope(t, 0.0005, 0.006);
  }
  return sound;
}

// A falling buzz: the wrong answer.
Sound Buzz() {
  Sound sound = MakeSound("sounds/wrong.ogg", 1, 0.45);
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const double hz = 220.0 - 80.0 * t;
    const double square = std::sin(kTwoPi * hz * t) > 0 ? 1.0 : -1.0;
    sound.samples[i] = 0.18f * static_cast<float>(square) * Envelope(t, 0.005, 0.2);
  }
  return sound;
}

// A short scrape of filtered noise: something dragged.
Sound Scrape() {
  Sound sound = MakeSound("sounds/drag.ogg", 1, 0.35);
  NoiseSource noise;
  BandPass filter;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    sound.samples[i] = 0.5f * filter.Run(noise.Next(), 900.0f, kEffectRate, 0.5f) *
                       static_cast<float>(std::sin(M_PI * t / 0.35));
  }
  return sound;
}

// Wind through the hall: noise through a slowly wandering band over a low hum. The band and
// the hum's swell repeat whole cycles in the loop, so that its end meets its start.
Sound Ambient() {
  constexpr double kSeconds = 6.0;
  Sound sound = MakeSound("sounds/hall_ambient.ogg", 2, kSeconds);
  NoiseSource noise;
  BandPass left, right;
  const size_t frames = sound.samples.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const double phase = kTwoPi * t / kSeconds;
    const float centre = static_cast<float>(500.0 + 300.0 * std::sin(phase));
    const float hum = 0.05f * static_cast<float>(std::sin(kTwoPi * 55.0 * t) * (0.7 + 0.3 * std::sin(2 * phase)));
    const float wind = 0.12f * static_cast<float>(0.6 + 0.4 * std::sin(phase + 1.0));
    sound.samples[2 * i] = hum + wind * left.Run(noise.Next(), centre, kEffectRate, 0.6f);
    sound.samples[2 * i + 1] = hum + wind * right.Run(noise.Next(), centre * 1.1f, kEffectRate, 0.6f);
  }
  return sound;
}

}  // namespace

std::vector<Sound> SynthesiseRoomSounds() {
  return {Notes("sounds/pickup.ogg", {3, 10}, 0.07, 0.3), Knock(), Notes("sounds/right.ogg", {0, 4, 7, 12}, 0.09, 0.5),
          Buzz(), Scrape(), Ambient()};
}

std::vector<Sound> SynthesiseEffects() { return {Click(), Over(), Swoosh(), Chime()}; }

Sound SynthesiseTheme() {
  constexpr uint32_t kRate = 44100;
  constexpr double kBeat = 0.5;  // 120 beats a minute; four chords of four beats
  constexpr int kBeats = 16;
  const size_t frames = static_cast<size_t>(kBeats * kBeat * kRate);
  Sound sound{"music/theme_main.ogg", kRate, 2, std::vector<float>(frames * 2, 0.0f)};
  // A minor, F major, C major, G major: semitones from A4 of each chord's three notes.
  const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
  // Every note is written at its sample position modulo the loop's length, so that the tails
  // of the last chord ring on into the start and the loop has no seam.
  const auto add = [&](double start, double seconds, float left, float right, const auto& voice) {
    const size_t first = static_cast<size_t>(start * kRate), count = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < count; ++i) {
      const float value = voice(static_cast<double>(i) / kRate);
      const size_t at = (first + i) % frames;
      sound.samples[2 * at] += left * value;
      sound.samples[2 * at + 1] += right * value;
    }
  };
  for (int c = 0; c < 4; ++c) {
    const double start = c * 4 * kBeat;
    for (int n = 0; n < 3; ++n) {
      const double hz = NoteHz(chords[c][n]);
      // The pad: two slightly detuned voices that swell in and fade out over the next chord.
      add(start, 4 * kBeat + 1.0, 0.6f + 0.2f * (n - 1), 0.6f - 0.2f * (n - 1), [hz](double t) {
        const double swell = std::min(1.0, t / 0.6) * std::min(1.0, std::max(0.0, (3.0 - t) / 1.0) + 0.0);
        return static_cast<float>(0.07 * swell * (std::sin(kTwoPi * hz * t) + std::sin(kTwoPi * hz * 1.003 * t + 1.0)));
      });
    }
    // The melody: the chord's notes two octaves up, plucked, going up and down.
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int step = 0; step < 8; ++step) {
      const double hz = NoteHz(chords[c][order[step]] + 24);
      const float pan = step % 2 ? 0.35f : 0.65f;
      add(start + step * kBeat / 2, 1.2, 1.0f - pan, pan, [hz](double t) {
        const double decay = std::exp(-t * 4.0);
        return static_cast<float>(0.12 * decay * (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t)) *
                                  std::min(1.0, t / 0.004));
      });
    }
    // A soft low note on each chord's first beat.
    add(start, 2.0, 0.5f, 0.5f, [root = NoteHz(chords[c][0] - 12)](double t) {
      return static_cast<float>(0.18 * std::sin(kTwoPi * root * t) * std::exp(-t * 1.5) * std::min(1.0, t / 0.01));
    });
  }
  return sound;
}

float BootSoundSample(int channel, int64_t index, int rate, float seconds) {
  const double t = static_cast<double>(index) / rate;
  const double swell = std::sin(M_PI * std::min(1.0, t / seconds));
  const double hz = channel == 0 ? 110.0 : 110.5;
  return static_cast<float>(0.2 * swell * (std::sin(kTwoPi * hz * t) + 0.5 * std::sin(kTwoPi * 1.5 * hz * t)));
}

}  // namespace sample
