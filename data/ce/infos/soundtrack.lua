-- The soundtrack player's tracks, in the order shown: the title music and the hall's air, each a
-- music file of the game folder's "music/".
Soundtrack = {
  { Name = "theme_main", Title = "TRACK_THEME_MAIN", ImageOff = "bonus/track_play.png", ImageOn = "bonus/track_play_over.png" },
  { Name = "hall_air", Title = "TRACK_HALL_AIR", ImageOff = "bonus/track_play.png", ImageOn = "bonus/track_play_over.png" },
}
