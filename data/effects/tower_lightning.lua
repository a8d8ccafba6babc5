-- The storm seen through the tower's opening: a strike every two to five seconds, sometimes two
-- at once, each lighting the opening's sky ("tower_flash") and followed by thunder. The bolts
-- run inside the opening (fractions of the screen); their strip is "effects/lightning.png".
Lightning = {
  Image = "effects/lightning.png",
  MinInterval = 2.0,
  MaxInterval = 5.0,
  MinTrigger = 1,
  MaxTrigger = 2,
  Jitter = 0.08,
  JitterReduction = 0.4,
  BranchProb = 20,
  BranchDeviation = 0.1,
  BranchAlpha = 0.4,
  BranchLength = 0.35,
  Duration = 0.12,
  RepeatC = 3,
  RayWidth = 3.0,
  Color = { 1.0, 1.0, 1.0, 1.0 },
  FlashLayer = "tower_flash",
  TriggerSound = "thunder",
  Bolts = {
    { From = { 0.3441, 0.1237 }, To = { 0.3221, 0.4297 } },
    { From = { 0.3807, 0.1302 }, To = { 0.3660, 0.4167 } },
  },
}
