#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the tower's broken stained-glass pane and of the jigsaw played with it: the
// pane leaning in the tower, the empty lead frame, its six pieces (each on a transparent ground
// around its outline) and a loose shard that belongs nowhere, the carved owl that watches the
// pieces with its eye parts, and the glass roundel the puzzle gives as its reward.
namespace sample {

// The broken pane leaning against the tower's wall, which opens the puzzle.
constexpr ItemPlace kTowerPanePlace{900, 400, 140, 180};
// The lead frame over the tower; the pieces' homes fill its opening in two columns of three.
constexpr ItemPlace kPaneFramePlace{563, 90, 240, 340};
constexpr int kPanePieceSize = 100;
constexpr int kPanePieceColumns = 2;
constexpr int kPanePieceCount = 6;
constexpr int kPaneLeft = 583;
constexpr int kPaneTop = 110;
// A piece's home on the screen, from 0 in rows from the top left.
ItemPlace PanePieceHome(int index);
// The piece's item name, from 0: "pane_piece1" … "pane_piece6".
std::string PanePieceName(int index);
// The shard's place in the puzzle's room (the jigsaw scatters it with the pieces).
constexpr ItemPlace kPaneShardPlace{820, 330, 60, 50};
// The puzzle's floor: a veil over the tower's part the pieces are scattered and dragged on, whose
// extent is the puzzle room's.
constexpr ItemPlace kPaneFloorPlace{40, 76, 1286, 588};
// The carved owl on the frame's right and its eyes, 18 pixels apart, as the tower's owl has them.
constexpr ItemPlace kPaneOwlPlace{820, 96, 64, 68};
constexpr ItemPlace kPaneOwlEyesPlace{832, 108, 40, 20};

// "rooms/tower_pane.png", "rooms/pane_floor.png", "rooms/pane_frame.png", the pieces, "rooms/pane_shard.png",
// "rooms/pane_owl.png", the owl's "effects/pane_owl_eye_back.png", "effects/pane_owl_pupil.png"
// and "effects/pane_owl_lids.png", and "ui_img/items/icon_glass_roundel_lg.png".
std::vector<Picture> DrawPanePictures();

}  // namespace sample
