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

// The rate of the synthesised effects.
constexpr uint32_t kEffectRate = 44100;

// Noise in -1..1 from a fixed seed.
class NoiseSource {
 public:
  float Next();

 private:
  uint32_t state_ = 22222u;
};

// A level that rises linearly over attack seconds and then decays exponentially with the time
// constant decay; 0 before t = 0.
float Envelope(double t, double attack, double decay);

// A silent sound of that length, at the effects' rate, to be filled in.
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
