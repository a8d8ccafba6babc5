-- The sample game's water: the study's aquarium. Its grid reaches over the screen, but only the
-- aquarium's window in the study's wall shows it; a click there ripples it hard, the fish
-- disturb it lightly where they set off and arrive.
Water = {
  { Name = "aquarium", Surface = "rooms/aquarium_water.png", ColorR = 0.9, ColorG = 0.97, ColorB = 1.0,
    WaveTime = 0.25, WavePowerPressed = 70, WavePowerIdle = 30, Width = 64, Height = 36 },
}
