#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"

// The pictures of chapter two's opening clip, the cutscene video "cutscenes/bell_night.lua":
// the manor under snow at night, larger than the screen so that the clip can pan across it,
// and the study's window lit, laid over the dark one at kStudyWindowCentre.
namespace sample {

constexpr int kManorNightWidth = 1600;
constexpr int kManorNightHeight = 900;
// The study window's centre in the manor's picture, and the lit window's size.
constexpr float kStudyWindowCentre[2] = {1000.0f, 380.0f};
constexpr int kLitWindowWidth = 60;
constexpr int kLitWindowHeight = 80;

// "cutscenes/bell_night/manor_night.png" and "cutscenes/bell_night/study_window_lit.png".
std::vector<Picture> DrawBellNightPictures();

// The colours the clip's pictures are made of: the snow-covered ground in front of the manor,
// and the lit window's glass at its middle.
Colour ManorSnowColour();
Colour LitWindowColour();

}  // namespace sample
