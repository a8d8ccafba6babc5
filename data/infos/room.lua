-- The rooms of the sample game. The first is where a new game begins.
Room = {
  { Name = "hall", File = "rooms/hall.lua", EnterKeyword = "hall_visits", Frame = "gilded",
    Ambient = "hall_air", OnEnter = "HALL_ENTERED" },
  { Name = "study", File = "rooms/study.lua", EnterKeyword = "study_visits", Ambient = "study_air" },
  { Name = "tower", File = "rooms/tower.lua", EnterKeyword = "tower_visits", OnEnter = "TOWER_ENTERED" },
  { Name = "worldmap", File = "rooms/worldmap.lua" },
  -- The mini-games' rooms, each named after the mini-game played in it: the inside of the
  -- study's cabinet and the hall's card table.
  { Name = "cabinet_scene", File = "rooms/cabinet.lua" },
  { Name = "card_memory", File = "rooms/cardtable.lua" },
  -- The puzzles' rooms, each named after the mini-game played in it: the hall's tapestry in its
  -- loom, the tower's pane in its lead frame and the study's bead board.
  { Name = "tapestry_swap", File = "rooms/tapestry.lua" },
  { Name = "pane_jigsaw", File = "rooms/pane.lua" },
  { Name = "bead_board", File = "rooms/beadboard.lua" },
  -- The study's strongbox, the tower's chimes and the hall's letter rack.
  { Name = "strongbox", File = "rooms/strongbox.lua" },
  { Name = "chimes", File = "rooms/chimes.lua" },
  { Name = "letter_sort", File = "rooms/letterrack.lua" },
  -- The hall's card table for its tri-peaks, the study's puzzle box and the tower's signal board.
  { Name = "card_peaks", File = "rooms/peaks.lua" },
  { Name = "box_tangram", File = "rooms/tangram_box.lua" },
  { Name = "signal_lamps", File = "rooms/signal_lamps.lua" },
  -- The way to the end: the study's apothecary scale and the tower bell's clockwork.
  { Name = "scales_balance", File = "rooms/scales_balance.lua" },
  { Name = "bell_clockwork", File = "rooms/bell_clockwork.lua" },
}
