-- The sample game's item lists. The cabinet's list is the same on every start: its five things
-- and the three candles as one group entry; the card game deals four pairs of its five cards.
ItemList = {
  { Name = "cabinet_list", Item = "cabinet_hourglass", IsStatic = true },
  { Name = "cabinet_list", Item = "cabinet_shell", IsStatic = true },
  { Name = "cabinet_list", Item = "cabinet_teacup", IsStatic = true },
  { Name = "cabinet_list", Item = "cabinet_compass", IsStatic = true },
  { Name = "cabinet_list", Item = "cabinet_quill", IsStatic = true },
  { Name = "cabinet_list", Item = "candles", IsGroup = true, IsStatic = true, HideIfUnused = true },
  { Name = "card_list", Item = "card_sun" },
  { Name = "card_list", Item = "card_moon" },
  { Name = "card_list", Item = "card_star" },
  { Name = "card_list", Item = "card_crown" },
  { Name = "card_list", Item = "card_rose" },
}
