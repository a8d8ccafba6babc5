-- Names the game plays that are not plain sound effects of sounds/soundbank.lua.
SoundMap = {
  { Name = "theme_main", Type = "music" },
  { Name = "button_press", Type = "unique" },
  { Name = "hall_ambient", Type = "loop" },
}
