-- The ink blots of the door between the hall and the study (the room pairs of
-- "infos/transitions.lua" name these records): three blots spread from the places of the entered
-- room's items, the live room showing inside them, drops of ink flung from their rims, and at
-- the end what is left of the old room fades away. Into the study they land at its door, at the
-- apothecary scale on the desk and at the wall map; into the hall at its door, at the portrait and
-- at the card table.
InkblotTransition = {
  { Name = "into_study", Duration = 1.6, FadeDelay = 0.9,
    Inkblots = {
      { Item = "hall_door", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 1.0, Delay = 0.0 },
      { Item = "study_scales", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 1.0, Delay = 0.15 },
      { Item = "wall_map", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 1.0, Delay = 0.3 },
    } },
  { Name = "into_hall", Duration = 1.6, FadeDelay = 0.9,
    Inkblots = {
      { Item = "study_door", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 1.0, Delay = 0.0 },
      { Item = "hall_portrait", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 1.0, Delay = 0.15 },
      { Item = "hall_card_table", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 1.0, Delay = 0.3 },
    } },
}
