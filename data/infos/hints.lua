-- The sample game's hint texts: the global hint's words, plainer in the tower.
Hints = {
  { Name = "GLOBAL_HINT_EXPLORE", DefaultDesc = "HINT_EXPLORE", Room1 = "tower", RoomDesc1 = "HINT_TOWER" },
}
