-- Named action lists the rooms and items run: the glow a hinted item shows for two seconds.
Actions = {
  { Name = "GLOW_ITEM", Action = "GLOW_ITEM", Var1 = "2" },
  { Name = "GO_AREA", Action = "GO_AREA" },
}
