-- The keywords of the sample game's progress. None has a level: a keyword of level N makes every
-- keyword of a lower level hold, which suits only steps that always follow one another, and the
-- sample's steps are taken in any order (the box before or after the lever, either before the
-- bell).
Keywords = {
  { Name = "hall_visits" },
  { Name = "study_visits" },
  { Name = "box_opened" },
  { Name = "lever_turned" },
  { Name = "tower_visits" },
  { Name = "bell_rung" },
  { Name = "ch2_card_seen" },
  -- The hearth damped by the lever.
  { Name = "hearth_damped" },
  -- The companion has joined the player in the hint button.
  { Name = "pella_met" },
}
