-- The ink blots of the door between the hall and the study (the room pairs of
-- "infos/transitions.lua" name these records): three blots spread from the places of the entered
-- room's items, the live room showing inside them, drops of ink flung from their rims, and at
-- the end what is left of the old room fades away. Into the study they land at its door, at the
-- apothecary scale on the desk and at the wall map; into the hall at its door, at the portrait and
-- at the card table. It is quick, as a door is: what runs in the entered room waits for it.
InkblotTransition = {
  { Name = "into_study", Duration = 0.6, FadeDelay = 0.35,
    Inkblots = {
      { Item = "hall_door", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 0.45, Delay = 0.0 },
      { Item = "study_scales", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 0.45, Delay = 0.06 },
      { Item = "wall_map", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 0.45, Delay = 0.12 },
    } },
  { Name = "into_hall", Duration = 0.6, FadeDelay = 0.35,
    Inkblots = {
      { Item = "study_door", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 0.45, Delay = 0.0 },
      { Item = "hall_portrait", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 0.45, Delay = 0.06 },
      { Item = "hall_card_table", Type = "inkblot2", Inkblot = "fx/inkblot.png", Effect = "ink_edge", Scale = { 0.2, 2.6 }, Time = 0.45, Delay = 0.12 },
    } },
}
