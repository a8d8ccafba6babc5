-- Named action lists the rooms and items run: the glow a hinted item shows for four seconds, as
-- long as the hint's ring and text, and the lever's drop, which turns it for good once it has come
-- to its last stop.
Actions = {
  { Name = "GLOW_ITEM", Action = "GLOW_ITEM", Var1 = "4" },
  { Name = "GO_AREA", Action = "GO_AREA" },
  { Name = "LEVER_TURNED", Action = "COMPLEX_LOGIC", Var1 = "rotation[lever[89:91]]", Var2 = "SET_STATE[$lever|lever_down]" },
  -- The bell scene: the bell shows its four items and its rope swings; the video's last keyframe
  -- fades them out again, marks the bell rung and, once they are gone, begins the second chapter,
  -- which stands on the rung bell.
  { Name = "bell_scene_start", Action = "TRIGGER_ITEM", Var1 = "tower_rope" },
  { Name = "bell_scene_start", Action = "SHOW_ITEM", ItemID = "bell_scene", Var1 = "0.3" },
  { Name = "bell_scene_start", Action = "SHOW_ITEM", ItemID = "bell_embers", Var1 = "0.3" },
  { Name = "bell_scene_start", Action = "SHOW_ITEM", ItemID = "belfry_snow", Var1 = "0.3" },
  { Name = "bell_scene_start", Action = "SHOW_ITEM", ItemID = "tower_bats", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "HIDE_ITEM", ItemID = "bell_scene", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "HIDE_ITEM", ItemID = "bell_embers", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "HIDE_ITEM", ItemID = "belfry_snow", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "HIDE_ITEM", ItemID = "tower_bats", Var1 = "0.3" },
  { Name = "bell_scene_end", Action = "SET_KEYWORD", Var1 = "bell_rung" },
  { Name = "bell_scene_end", Action = "START_CHAPTER", Var1 = "ch2", Delay = 0.4 },
  -- The locked box shakes without the key and hints at it with the key; the turned lever damps the
  -- hearth, and the hall's entry repeats that on every later visit; the tower's entry starts its
  -- snow.
  { Name = "BOX_TRY", Action = "TEST_INVENTORY", Var1 = "key[1]", Var2 = "BOX_HINT", Var3 = "BOX_WIGGLE" },
  { Name = "BOX_HINT", Action = "SHOW_HINT" },
  { Name = "BOX_WIGGLE", Action = "GEN_FX", Var2 = "wiggle_lr", Var3 = "wiggle_lr" },
  { Name = "HEARTH_DAMPED", Action = "SET_KEYWORD", Var1 = "hearth_damped" },
  { Name = "HEARTH_DAMPED", Action = "SET_ANIMATION", ItemID = "hearth_smoke", Var1 = "smoulder" },
  { Name = "HALL_ENTERED", Action = "TEST_KEYWORD", Var1 = "hearth_damped", Var2 = "HEARTH_SMOULDERS" },
  -- The companion joins the player in the hint button on the first visit to the hall only: later
  -- starts bring it back from the profile.
  { Name = "HALL_ENTERED", Action = "TEST_KEYWORD", Var1 = "pella_met", Var3 = "PELLA_ARRIVES" },
  { Name = "PELLA_ARRIVES", Action = "SET_PELLA", Var1 = "pella" },
  { Name = "PELLA_ARRIVES", Action = "SET_KEYWORD", Var1 = "pella_met" },
  { Name = "HEARTH_SMOULDERS", Action = "SET_ANIMATION", ItemID = "hearth_smoke", Var1 = "smoulder" },
  { Name = "TOWER_ENTERED", Action = "ADD_ROOMFX", Var1 = "snow", Var2 = "tower_snow" },
  -- The steward's story of the bell: told once the player asked him about it.
  { Name = "heard_bell_story", Action = "SET_KEYWORD", Var1 = "heard_bell_story" },
  -- The tower's clockwork opens only with the brass key, and shakes without it; set right, it ends
  -- the game: the bell falls silent and the end clip plays.
  { Name = "CLOCKWORK_TRY", Action = "TEST_INVENTORY", Var1 = "brass_key[1]", Var2 = "CLOCKWORK_OPEN", Var3 = "CLOCKWORK_WIGGLE" },
  { Name = "CLOCKWORK_OPEN", Action = "START_MINIGAME", Var1 = "bell_clockwork" },
  { Name = "CLOCKWORK_WIGGLE", Action = "GEN_FX", Var2 = "wiggle_lr", Var3 = "wiggle_lr" },
  { Name = "sample_end", Action = "END_GAME", Var1 = "sample_end[video]", Var2 = "SET_KEYWORD[bell_silent]" },
  -- The tutorial's pointers: the hint button's ring and spotlight while its prompt explains it,
  -- and the instructions button's inside a mini-game (the HUD ends "hint_widget" at the button's
  -- next click).
  { Name = "tutorial_hint_button", Action = "HINT_WIDGET_TUTORIAL", Var1 = "game_screen", Var2 = "HintBtn" },
  { Name = "hint_widget", Action = "HINT_WIDGET_TUTORIAL", Var1 = "game_screen", Var2 = "InstructionsBtn" },
}
