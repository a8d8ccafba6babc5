#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"

// The companion Pella, a small winged fox that sits in the hint button: its four parts (wings,
// tail, body, head, and the head with closed eyes) in two furs, and its biped animations, one
// per mood, written with the biped writer into the animation pack.
namespace sample {

// The fur suffixes the parts are drawn in ("pets/pella_<part><suffix>"); the pets table gives
// the companion the first.
inline const char* const kPetFurSuffixes[] = {"_amber.png", "_frost.png"};

// The animation pack's path below the game folder.
constexpr const char* kPetAnimationPack = "anim/mega.pak";

// The help's picture of the hint button as the bar shows it once the companion has joined.
constexpr const char* kHintHelpPicture = "ui_img/help_hints.png";

// Every part in both furs, and the help's picture of the hint button.
std::vector<Picture> DrawPetPictures();

// The companion's animations written as a pack to a disk path whose folder exists; false with
// *error when it could not be written.
bool WritePetAnimations(const std::string& path, std::string* error);

}  // namespace sample
