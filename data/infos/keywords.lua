-- The keywords of the sample game's progress, each at its level.
Keywords = {
  { Name = "hall_visits", Level = 1 },
  { Name = "study_visits", Level = 1 },
  { Name = "box_opened", Level = 2 },
  { Name = "lever_turned", Level = 3 },
  { Name = "tower_visits", Level = 1 },
  { Name = "hall_seen", Level = 1 },
  { Name = "letter_found", Level = 1 },
  { Name = "tower_reached", Level = 1 },
  { Name = "bell_rung", Level = 1 },
  { Name = "ch2_card_seen", Level = 1 },
  -- The hearth damped by the lever.
  { Name = "hearth_damped", Level = 3 },
}
