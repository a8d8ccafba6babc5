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
// The lantern's niche left of the bell, a stream item that plays its clip at the niche's size:
// clear of the wall's top rows and its floor.
constexpr ItemPlace kLanternPlace{200, 260, 128, 160};
constexpr int kLanternClipFps = 24;
constexpr int kLanternClipFrames = 48;
// The map's marks. Travelling to an area, the map glides in on its mark to half as large again,
// with no stop at the parchment's edges; each mark's middle therefore lies in the middle third of
// the map, where that view stays on the parchment.
constexpr ItemPlace kManorAreaPlace{460, 390, 120, 120};
constexpr ItemPlace kTowerAreaPlace{790, 220, 120, 120};

// Below the archive: "rooms/…" (the tower with its window, the map and the letter), "ui_img/items/…" (the
// letter's icon), the tower area's unlock icon "ui_img/map_unlock_tower.png", the bar's "ui_img/hud_journal…", "ui_img/hud_map…" and "ui_img/hud_menu…", and the
// snow's flake "effects/snowflake.png".
std::vector<Picture> DrawChapterPictures();

// Picture `frame` of the tower's clip: the bell swinging against the night sky, seen through the
// tower's window.
Canvas DrawTowerClipFrame(int frame, int frameCount, int width, int height);

// Picture `frame` of the tower lantern's clip, at the lantern's place: the flame in its niche,
// its glass glowing up and down again once over the clip, so that the clip loops without a jump.
Canvas DrawLanternClipFrame(int frame, int frameCount);

// The main colours of the tower's and the map's backgrounds: the smoke test tells the rooms
// apart by them.
Colour TowerWallColour();
Colour MapParchmentColour();

}  // namespace sample
