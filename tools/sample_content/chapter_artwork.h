#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the sample game's chapter, drawn by code: the tower (the third room) with its
// bell, the map room's parchment and area marks, the letter that appears in the study with its
// inventory icon, and the in-game bar's journal and map buttons.
namespace sample {

constexpr ItemPlace kLetterPlace{760, 420, 96, 64};
constexpr ItemPlace kBellPlace{620, 120, 128, 160};
constexpr ItemPlace kWindowPlace{1060, 140, 120, 200};
constexpr ItemPlace kManorAreaPlace{300, 380, 120, 120};
constexpr ItemPlace kTowerAreaPlace{940, 200, 120, 120};

// Below the archive: "rooms/…" (the tower with its window, the map and the letter), "ui_img/items/…" (the
// letter's icon) and the bar's "ui_img/hud_journal…", "ui_img/hud_map…" and "ui_img/hud_menu…".
std::vector<Picture> DrawChapterPictures();

// Picture `frame` of the tower's clip: the bell swinging against the night sky, seen through the
// tower's window.
Canvas DrawTowerClipFrame(int frame, int frameCount, int width, int height);

// The main colours of the tower's and the map's backgrounds: the smoke test tells the rooms
// apart by them.
Colour TowerWallColour();
Colour MapParchmentColour();

}  // namespace sample
