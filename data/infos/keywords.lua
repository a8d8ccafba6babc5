-- The keywords of the sample game's progress, each at its level.
Keywords = {
  { Name = "hall_visits", Level = 1 },
  { Name = "study_visits", Level = 1 },
  { Name = "box_opened", Level = 2 },
  { Name = "lever_turned", Level = 3 },
}
