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

// The building blocks the sound modules share.
constexpr double kTwoPi = 6.283185307179586;
constexpr uint32_t kEffectRate = 44100;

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

// A rise over `attack` seconds, then an exponential fall of time constant `decay`; 0 before t 0.
float Envelope(double t, double attack, double decay);
// A silent effect of that length at kEffectRate.
Sound MakeSound(const char* path, uint32_t channels, double seconds);
// Plucked notes one after another, `step` seconds apart, each ringing out over `ring` seconds;
// the notes are given in semitones from A4 (440 Hz).
Sound Notes(const char* path, const std::vector<int>& semitones, double step, double ring);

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
