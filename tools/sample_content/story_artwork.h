#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the sample game's story of the letter, drawn by code: its two pages (the letter
// unfolded by candlelight, the tower on the night's horizon), the portrait in the hall that tells
// it again, and the story panel's letterbox bars, picture frame and text frame.
namespace sample {

// The portrait hangs on the hall's wall between the window and the study's door, clear of every
// other item.
constexpr ItemPlace kPortraitPlace{680, 96, 150, 190};
// The letterbox bars' height, in pixels of the reference screen.
constexpr int kStoryBarHeight = 96;

// Below the archive: "storyboard/…" (the pages), the storyboard's blank ground
// "ui_img/blank_storyboard.jpg", "rooms/hall_portrait.png" and the story panel's "ui_img/story_…".
std::vector<Picture> DrawStoryPictures();

// The colours the story test finds on screen: the letter's paper around the middle of the first
// page, the night sky in the upper left of the second and the bars' ground.
Colour LetterPaperColour();
Colour NightSkyColour();
Colour StoryBarColour();

}  // namespace sample
