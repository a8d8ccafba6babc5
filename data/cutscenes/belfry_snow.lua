-- Snow whirled past the belfry while the bell rings: three layers of the tower's flake, far and
-- small to near and large, blown to the right by a gusting wind.
SnowVFX = {
  Speed = 0.8,
  PreInit = 1,
  WindDir = { 0.35, 0.05 },
  WindRand = 0.3,
  WindBaseForce = 0.175,
  Layers = {
    { Max = 40, Texture = "effects/snowflake.png", Distance = { 0.3, 0.45 } },
    { Max = 30, Texture = "effects/snowflake.png", Distance = { 0.5, 0.7 } },
    { Max = 16, Texture = "effects/snowflake.png", Distance = { 0.8, 1.0 } },
  },
}
