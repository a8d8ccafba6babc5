-- The sample game's map: one map over the map room.
Maps = {
  { Name = "world", Room = "worldmap" },
}
