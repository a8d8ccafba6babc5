#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"

namespace sample {

// The achievement list's own pictures: "ui_img/achievement_slot.png", the dark gold-ringed well
// each entry's icon sits in, and "ui_img/achievement_details.png", the tablet under the details
// of the entry under the mouse.
std::vector<Picture> DrawAchievementListPictures();

}  // namespace sample
