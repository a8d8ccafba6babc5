-- Named action lists the rooms and items run: the glow a hinted item shows for two seconds, and the
-- lever's drop, which turns it for good once it has come to its last stop.
Actions = {
  { Name = "GLOW_ITEM", Action = "GLOW_ITEM", Var1 = "2" },
  { Name = "GO_AREA", Action = "GO_AREA" },
  { Name = "LEVER_TURNED", Action = "COMPLEX_LOGIC", Var1 = "rotation[lever[89:91]]", Var2 = "SET_STATE[$lever|lever_down]" },
  -- The bell scene: the bell shows its four items; the video's last keyframe fades them out again
  -- and, once they are gone, begins the second chapter.
  { Name = "bell_scene_start", Action = "SHOW_ITEM", ItemID = "bell_scene", Var1 = "0.3" },
  { Name = "bell_scene_start", Action = "SHOW_ITEM", ItemID = "bell_embers", Var1 = "0.3" },
  { Name = "bell_scene_start", Action = "SHOW_ITEM", ItemID = "belfry_snow", Var1 = "0.3" },
  { Name = "bell_scene_start", Action = "SHOW_ITEM", ItemID = "tower_bats", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "HIDE_ITEM", ItemID = "bell_scene", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "HIDE_ITEM", ItemID = "bell_embers", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "HIDE_ITEM", ItemID = "belfry_snow", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "HIDE_ITEM", ItemID = "tower_bats", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "START_CHAPTER", Var1 = "ch2", Delay = 0.4 },
}
