-- The storm seen through the tower's opening: a strike every two to five seconds, sometimes two
-- at once, each lighting the opening's sky ("tower_flash") and followed by thunder. The bolts
-- run down the middle of the opening (fractions of the screen); their strip is
-- "effects/lightning.png". A bolt's bends and branches reach sideways by fractions of its
-- length taken across the screen's width, nearly twice as far as across its height: kept this
-- small, they stay inside the opening's sky and never reach the wall round it.
Lightning = {
  Image = "effects/lightning.png",
  MinInterval = 2.0,
  MaxInterval = 5.0,
  MinTrigger = 1,
  MaxTrigger = 2,
  Jitter = 0.065,
  JitterReduction = 0.4,
  BranchProb = 20,
  BranchDeviation = 0.06,
  BranchAlpha = 0.4,
  BranchLength = 0.35,
  Duration = 0.12,
  RepeatC = 3,
  RayWidth = 3.0,
  Color = { 1.0, 1.0, 1.0, 1.0 },
  FlashLayer = "tower_flash",
  TriggerSound = "thunder",
  Bolts = {
    { From = { 0.3529, 0.1458 }, To = { 0.3441, 0.4401 } },
    { From = { 0.3470, 0.1615 }, To = { 0.3587, 0.4245 } },
  },
}
