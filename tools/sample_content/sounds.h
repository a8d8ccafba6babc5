#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sample game's sounds, synthesised: short effects for the buttons and the screen changes,
// a chime for the volume test and a music loop for the menus.
namespace sample {

struct Sound {
  std::string path;  // below the game folder
  uint32_t rate;
  uint32_t channels;
  std::vector<float> samples;  // interleaved, -1..1
};

constexpr double kTwoPi = 6.283185307179586;
constexpr uint32_t kEffectRate = 44100;

// The shapes the synthesised sounds are made of.
// Noise in -1..1 from a fixed seed.
class NoiseSource {
 public:
  float Next();

 private:
  uint32_t state_ = 22222u;
};

// A two-pole band-pass filter (the state-variable form), its centre moved per sample.
class BandPass {
 public:
  float Run(float input, float centreHz, float rate, float damping);

 private:
  float low_ = 0.0f;
  float band_ = 0.0f;
};

// A rise over attack seconds, then an exponential fall with the decay's time constant; 0 before t = 0.
float Envelope(double t, double attack, double decay);
// A silent sound of that length at the effects' rate, to be filled.
Sound MakeSound(const char* path, uint32_t channels, double seconds);

// "sounds/button_click.ogg", "sounds/button_over.ogg", "sounds/swoosh.ogg", "sounds/chime.ogg".
std::vector<Sound> SynthesiseEffects();
// The rooms' sounds: "sounds/pickup.ogg" (an item taken), "sounds/use.ogg", "sounds/right.ogg"
// (a combination that worked), "sounds/wrong.ogg", "sounds/drag.ogg" and "sounds/hall_ambient.ogg",
// six seconds of wind and a low hum whose end runs on into its start.
std::vector<Sound> SynthesiseRoomSounds();
// "music/theme_main.ogg": eight seconds in stereo whose end runs on into its start.
Sound SynthesiseTheme();
// The boot video's sound at sample `index` of `channel`: a low swell over `seconds`.
float BootSoundSample(int channel, int64_t index, int rate, float seconds);

}  // namespace sample
