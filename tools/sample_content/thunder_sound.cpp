#include "tools/sample_content/thunder_sound.h"

#include <cmath>

namespace sample {

Sound SynthesiseThunder() {
  constexpr double kSeconds = 2.5;
  Sound sound = MakeSound("sounds/thunder.ogg", 1, kSeconds);
  NoiseSource noise;
  // Two one-pole low-passes: the rumble keeps only the deep part of the noise, the crack more.
  float rumble = 0.0f, crack = 0.0f;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const float white = noise.Next();
    rumble += 0.012f * (white - rumble);
    crack += 0.3f * (white - crack);
    // The rumble swells and ebbs a few times as it rolls away.
    const float roll = 0.7f + 0.3f * static_cast<float>(std::sin(t * 5.0));
    sound.samples[i] = 0.5f * crack * Envelope(t, 0.002, 0.08) + 6.0f * rumble * roll * Envelope(t - 0.05, 0.25, 0.9);
  }
  return sound;
}

}  // namespace sample
