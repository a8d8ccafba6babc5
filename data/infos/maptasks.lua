-- The map's open tasks: the tower has one until the bell has been rung.
MapTasks = {
  { Name = "tower_area", Checkpoint = "ch2_begun" },
}
