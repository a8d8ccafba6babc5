#include "tools/sample_content/bell_scene_sounds.h"

#include <cmath>

namespace sample {
namespace {

// A large bell's stroke: the hum, the prime, the minor third, the fifth and the nominal of a
// tuned church bell over a low strike of noise; the upper partials die first and a slow beat
// between two close hums keeps the tail alive.
Sound BellToll() {
  Sound sound = MakeSound("sounds/bell_toll.ogg", 1, 3.2);
  constexpr double kHum = 110.0;
  const double partials[][3] = {{0.5, 0.30, 2.2}, {0.503, 0.25, 2.0}, {1.0, 0.35, 1.4},
                                {1.2, 0.22, 0.9}, {1.5, 0.14, 0.7},   {2.0, 0.18, 0.5}};
  NoiseSource noise;
  BandPass strike;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    float value = 0.25f * strike.Run(noise.Next(), 800.0f, kEffectRate, 0.4f) * Envelope(t, 0.001, 0.02);
    for (const auto& partial : partials) {
      value += static_cast<float>(partial[1] * std::sin(kTwoPi * kHum * 2.0 * partial[0] * t)) *
               Envelope(t, 0.004, partial[2]);
    }
    sound.samples[i] = 0.6f * value;
  }
  return sound;
}

// Wing beats: bursts of soft noise, twelve a second, fading as the bat flies off.
Sound BatFlutter() {
  constexpr double kSeconds = 0.9;
  constexpr double kBeats = 12.0;
  Sound sound = MakeSound("sounds/bat_flutter.ogg", 1, kSeconds);
  NoiseSource noise;
  BandPass air;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const double beat = std::fmod(t * kBeats, 1.0);
    const float flap = static_cast<float>(std::pow(std::sin(M_PI * beat), 6.0));
    const float fade = static_cast<float>(1.0 - t / kSeconds);
    sound.samples[i] = 0.7f * air.Run(noise.Next(), 1400.0f, kEffectRate, 0.7f) * flap * fade;
  }
  return sound;
}

}  // namespace

std::vector<Sound> SynthesiseBellSceneSounds() { return {BellToll(), BatFlutter()}; }

}  // namespace sample
