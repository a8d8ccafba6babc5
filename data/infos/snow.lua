-- The sample game's snow: the tower's, falling from the moment it is entered (two seconds of it
-- are run beforehand) in one layer of the generator's flake.
Snow = {
  { Name = "tower_snow", Sprites = "effects/snowflake.png", Intensity = 24, WindDirectionX = 0.02,
    WindDirectionY = 0, StartTime = 2, Speed = 0.15 },
}
