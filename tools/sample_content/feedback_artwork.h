#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"

// The pictures of the game's feedback: the tablet under the HUD's message line, the badge the
// map puts under an area not yet visited, the shadow under a mini-game's overlay, and the
// achievements' icons, each with a greyed "_locked" form shown until it is earned.
namespace sample {

// The achievements of the sample chapter, by the name their icon files and sprites carry.
inline constexpr const char* kAchievementIcons[] = {"first_find", "amulet", "letter", "bell"};

// "ui_img/tip_ground.png", "fx/new_area.png", "ui_img/dropshadow.png" and "ui_img/achievements/<name>.png" and
// "…/<name>_locked.png" for every name of kAchievementIcons.
std::vector<Picture> DrawFeedbackPictures();

}  // namespace sample
