-- The sample game's water: the study's aquarium. Its grid reaches over the screen, but only the
-- aquarium's window in the study's wall shows it; a click there ripples it harder than the
-- pointer's stirring, the fish disturb it where they set off and arrive. The tank's picture is
-- fine (fish, weed, the sand's edge), so the cells are small, about twelve pixels (the most the
-- renderer draws in one mesh), and the waves low: a wave bends what lies behind it by a few
-- pixels, as water does, and never tears it into shards or teeth. A slope bends a corner of the
-- mesh by a share of the render target (up to twice the screen), not of a cell, so the heights
-- stay small: at 1920 x 1080 a cell keeps at least two fifths of its size, where heights of 16
-- turned cells over and broke the fish. It has no picture of its own
-- over the screen: the deep water behind the tank is an item ("aquarium_backwater"), so the
-- water captures only the tank and draws its mesh only where the tank can show.
Water = {
  { Name = "aquarium", ColorR = 0.9, ColorG = 0.97, ColorB = 1.0,
    WaveTime = 0.25, WavePowerPressed = 4, WavePowerIdle = 2, Width = 128, Height = 72 },
}
