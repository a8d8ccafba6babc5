#include "tools/sample_content/study_sounds.h"

#include <algorithm>
#include <cmath>

namespace sample {
namespace {

// Paper swept through the air: noise through a band that rises as the leaf lifts and falls as
// it lands, ending in a soft flap.
Sound PageTurn() {
  constexpr double kSeconds = 0.5;
  Sound sound = MakeSound("sounds/page_turn.ogg", 1, kSeconds);
  NoiseSource noise;
  BandPass sweep;
  BandPass flap;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const float centre = static_cast<float>(1800.0 + 2200.0 * std::sin(M_PI * t / kSeconds));
    const float swell = static_cast<float>(std::sin(M_PI * std::min(1.0, t / (kSeconds * 0.8))));
    const float n = noise.Next();
    sound.samples[i] = 0.45f * swell * sweep.Run(n, centre, kEffectRate, 0.9f) +
                       0.6f * flap.Run(n, 400.0f, kEffectRate, 0.4f) * Envelope(t - kSeconds * 0.78, 0.003, 0.03);
  }
  return sound;
}

// A drop into water: a burst of bright noise, then bubbles, each a short sine gliding upwards.
Sound Splash() {
  Sound sound = MakeSound("sounds/splash.ogg", 1, 0.7);
  NoiseSource noise;
  BandPass spray;
  const double bubbles[][2] = {{0.06, 520.0}, {0.13, 700.0}, {0.21, 610.0}, {0.3, 860.0}, {0.42, 760.0}};
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    float sample = 0.5f * spray.Run(noise.Next(), 2500.0f, kEffectRate, 0.7f) * Envelope(t, 0.004, 0.06);
    for (const auto& bubble : bubbles) {
      const double u = t - bubble[0];
      if (u < 0) continue;
      const double hz = bubble[1] * (1.0 + 2.5 * u);
      sample += 0.25f * static_cast<float>(std::sin(kTwoPi * hz * u)) * Envelope(u, 0.002, 0.035);
    }
    sound.samples[i] = sample;
  }
  return sound;
}

}  // namespace

std::vector<Sound> SynthesiseStudySounds() { return {PageTurn(), Splash()}; }

}  // namespace sample
