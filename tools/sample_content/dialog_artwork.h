#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the hall's steward and of the dialog he talks in, drawn by code: his layers
// ("character/steward_….png": body, the body with the arm raised to point, head, open and
// closed eyes, and four mouths from closed to widest) and the dialog panel's speech bubble and
// answer buttons ("ui_img/dialog_….png").
namespace sample {

// The steward in the hall, beside the portrait; his layers are laid out in this 100 x 280 box
// (see "character/steward.lua").
constexpr ItemPlace kStewardPlace{850, 180, 100, 280};
constexpr int kStewardMouthFrames = 4;

std::vector<Picture> DrawDialogPictures();

// The colour of the steward's coat, in the middle of his body.
Colour StewardCoatColour();
// The paper of an answer button that is not pointed at.
Colour AnswerPaperColour();

}  // namespace sample
