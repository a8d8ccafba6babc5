-- The keywords of the sample game's progress. None has a level: a keyword of level N makes every
-- keyword of a lower level hold, which suits only steps that always follow one another, and the
-- sample's steps are taken in any order (the box before or after the lever, either before the
-- bell). Each is the player's own progress: "Global" keeps a declared keyword in the player's own
-- set, while a declared one without it would be shared by every player of the save. Keywords the
-- checkpoints set ("hall_seen", "letter_found", "tower_reached") are not declared: a keyword
-- without an entry is the player's own too.
Keywords = {
  { Name = "hall_visits", Global = true },
  { Name = "study_visits", Global = true },
  { Name = "box_opened", Global = true },
  { Name = "lever_turned", Global = true },
  { Name = "tower_visits", Global = true },
  { Name = "bell_rung", Global = true },
  { Name = "ch2_card_seen", Global = true },
  -- The hearth damped by the lever.
  { Name = "hearth_damped", Global = true },
  -- The companion has joined the player in the hint button.
  { Name = "pella_met", Global = true },
}
