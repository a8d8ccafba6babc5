#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"

// The pictures of the game layer in the rooms: the click penalty's shade clip
// ("cutscenes/penalty_shade.lua") and its "noclick" cursor, the ink blots and their edge drops of
// the hall-study door's transition, the room effects of the glint, the hints and the journal's
// flying entry, and the journal's portraits of its characters.
namespace sample {

// "cutscenes/penalty_shade/wisp.png" (the dark smoke the shade clip drifts in from the play
// area's corners), "fx/inkblot.png", "fx/ink_drop.png", "fx/vfx_glint.png", "fx/vfx_hint.png",
// "fx/vfx_hint_indirect.png", "fx/vfx_add_journal.png", and the portraits of the steward and the
// bell, plain and selected ("ui_img/journal/char_steward.png", "char_stewardb.png",
// "char_bell.png", "char_bellb.png"), 96 x 96.
std::vector<Picture> DrawGameLayerPictures();

// The cursor shown while a click penalty runs: a struck-through ring, "cursors/noclick.png",
// 32 x 32, its hot spot in its middle.
Picture DrawNoClickCursor();
constexpr int kNoClickHotSpot[2] = {16, 16};

}  // namespace sample
