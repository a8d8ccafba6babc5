-- The desktop wallpapers: a preview of each in the bonus screens, and the file set on the desktop,
-- for a regular (4x3) and a wide (16x9) desktop. The files lie in the game folder: the desktop's
-- tool is handed a file on disk.
Wallpapers = {
  { Name = "manor_dusk", Icon4x3 = "bonus/wallpaper_manor_dusk_4x3.png", Icon16x9 = "bonus/wallpaper_manor_dusk_16x9.png",
    Image4x3 = "wallpapers/manor_dusk_4x3.jpg", Image16x9 = "wallpapers/manor_dusk_16x9.jpg" },
  { Name = "tower_snow", Icon4x3 = "bonus/wallpaper_tower_snow_4x3.png", Icon16x9 = "bonus/wallpaper_tower_snow_16x9.png",
    Image4x3 = "wallpapers/tower_snow_4x3.jpg", Image16x9 = "wallpapers/tower_snow_16x9.jpg" },
}
