#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The tower's weather and its watchers, drawn by code: the arched opening onto the night sky and
// the same sky lit by a flash, the lightning's strip, the hook on the wall with the bell rope's
// picture, and the owl on the bell's beam with its eyes' parts.
namespace sample {

// The opening onto the night: the lightning strikes inside it and its flash lights it.
constexpr ItemPlace kTowerSkyPlace{380, 70, 200, 300};
// The signed distance (negative inside) from a pixel of the opening's picture to the sky seen
// within the opening's stone frame.
float TowerSkyDistance(float x, float y);
// The hook the bell rope hangs from, on the wall right of the bell.
constexpr ItemPlace kRopeHookPlace{860, 92, 32, 32};
// The rope as placed, before it lays itself out from the hook to the bell: its picture lies along
// its length, which the rope turns toward the bell.
constexpr ItemPlace kBellRopePlace{876, 104, 160, 8};
// The owl on the bell's beam, and its eyes' place over its face: two eyes kOwlEyeSpacing pixels
// apart about the middle of that place.
constexpr ItemPlace kOwlPlace{696, 56, 64, 68};
constexpr ItemPlace kOwlEyesPlace{708, 68, 40, 20};
constexpr int kOwlEyeSpacing = 18;

// "rooms/tower_sky.png", "rooms/tower_flash.png", "rooms/rope_hook.png", "rooms/tower_owl.png",
// "effects/lightning.png", "effects/bell_rope.png" and the eyes' "effects/owl_eye_back.png",
// "effects/owl_pupil.png" and "effects/owl_lids.png".
std::vector<Picture> DrawTowerEffectPictures();

}  // namespace sample
