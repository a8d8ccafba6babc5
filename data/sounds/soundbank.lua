-- Sound effects by name. Files are read from the game's archives.
SoundBank = {
  { Name = "button_press", Filename = "sounds/button_click.ogg" },
  { Name = "button_over", Filename = "sounds/button_over.ogg", SoundBias = 0.6 },
  { Name = "button_rollover", Filename = "sounds/button_over.ogg", SoundBias = 0.6 },
  { Name = "screen_transition", Filename = "sounds/swoosh.ogg", SoundBias = 0.8 },
  { Name = "sound_test", Filename = "sounds/chime.ogg" },
}
