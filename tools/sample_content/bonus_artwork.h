#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/sounds.h"

// The collector's edition's extras: the bonus screens' pictures (below the media folder's "ce/",
// packed into the edition's own archive), the desktop wallpapers the player can set (files of the
// game folder: the desktop's setting tool is handed a file on disk) and a second music track.
namespace sample {

// The wallpapers' files below the game folder, the wide ones at the reference screen's size and
// the regular ones at 1024 x 768.
constexpr int kWideWallpaperWidth = 1366;
constexpr int kWideWallpaperHeight = 768;
constexpr int kRegularWallpaperWidth = 1024;
constexpr int kRegularWallpaperHeight = 768;
constexpr const char* kManorWallpaperWide = "wallpapers/manor_dusk_16x9.jpg";
constexpr const char* kManorWallpaperRegular = "wallpapers/manor_dusk_4x3.jpg";
constexpr const char* kTowerWallpaperWide = "wallpapers/tower_snow_16x9.jpg";
constexpr const char* kTowerWallpaperRegular = "wallpapers/tower_snow_4x3.jpg";

// The bonus screens' pictures, paths beginning with "ce/": wallpaper previews, the three room
// sketches with their thumbnails, the replay lists' icons, the soundtrack's buttons, and the
// replayed cutscene's ground.
std::vector<Picture> DrawBonusPictures();
// The four wallpaper files named above.
std::vector<Picture> DrawWallpaperFiles();
// "music/hall_air.ogg": the hall's air as a track of its own, wind over a slow drone, twelve
// seconds whose end runs on into its start.
Sound SynthesiseHallAirMusic();

}  // namespace sample
