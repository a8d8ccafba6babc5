-- The rooms' ambients: the hall's wind loop, with a knock now and then; the study keeps the
-- same air, quieter in its one-shots.
AmbientSFX = {
  { Name = "hall_air", AmbientLoop = "hall_ambient", IntervalMin = 8, IntervalMax = 14, SFXSet = "item_use" },
  { Name = "study_air", AmbientLoop = "hall_ambient", IntervalMin = 12, IntervalMax = 20 },
}
