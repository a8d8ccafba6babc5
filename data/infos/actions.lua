-- Named action lists the rooms and items run: the glow a hinted item shows for two seconds, and the
-- lever's drop, which turns it for good once it has come to its last stop.
Actions = {
  { Name = "GLOW_ITEM", Action = "GLOW_ITEM", Var1 = "2" },
  { Name = "GO_AREA", Action = "GO_AREA" },
  { Name = "LEVER_TURNED", Action = "COMPLEX_LOGIC", Var1 = "rotation[lever[89:91]]", Var2 = "SET_STATE[$lever|lever_down]" },
  -- The steward's story of the bell (sixth form): told once the player asked him about it.
  { Name = "heard_bell_story", Action = "SET_KEYWORD", Var1 = "heard_bell_story" },
}
