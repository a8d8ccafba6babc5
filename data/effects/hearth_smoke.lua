-- The hall hearth's smoke: a steady grey column while the fire burns ("lit"), a thin grey wisp
-- once the lever has closed the damper ("smoulder"). Drift is in fractions of the screen per
-- second; the puffs are the generator's "effects/hearth_puff_1.png" to "_4.png".
Smoke = {
  DefaultState = "lit",
  StartTime = 3,
  States = {
    { Name = "lit", TextureSet = "hearth_puff", SetC = 4, RebirthC = 3, XFadeBirthC = 2, GenTime = 0.35,
      FadeMin = 0.8, FadeMax = 1.4, RotSpeed = 20, Color = { 0.85, 0.84, 0.88, 0.9 },
      MinSpeed = { -0.004, -0.035 }, MaxSpeed = { 0.004, -0.025 }, IsRotating = true, SpawnRotated = true,
      RandomBirthPos = true },
    { Name = "smoulder", TextureSet = "hearth_puff", SetC = 4, RebirthC = 3, XFadeBirthC = 2, GenTime = 0.9,
      FadeMin = 1.0, FadeMax = 1.6, RotSpeed = 10, Color = { 0.45, 0.42, 0.4, 0.6 },
      MinSpeed = { -0.002, -0.02 }, MaxSpeed = { 0.002, -0.012 }, IsRotating = true, SpawnRotated = true,
      RandomBirthPos = true },
  },
}
