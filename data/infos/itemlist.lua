-- The sample game's item lists. The cabinet's list is the same on every start: its five things
-- and the three candles as one group entry; the card game deals four pairs of its five cards.
-- The tapestry's nine squares are one entry's numbered variations, each finished square's image
-- its name and "_done"; the pane's six pieces belong in the frame and its shard nowhere. The bead
-- board is the same on every start: each bead fixes its node and its colour (0 red, 1 green,
-- 2 amber), and each lever floods its node's beads once with its colour. Pulled in their order,
-- first, second, third, the beads all turn amber; in any other order the amber lever is spent
-- with beads of other colours left and no move remains. The strongbox's dial has ten numbers;
-- each chime glows with its "_glow" image while it sounds; each letter names the pigeonhole of
-- its seal's colour (1 red, 2 green, 3 blue). The signal board's pots are found by their entry's
-- name and colour ("signal_pot_" and "red": "signal_pot_red"), and so are its lamps, each by the
-- colour it needs.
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
  { Name = "tapestry_list", Item = "tapestry_tile", VariationC = 9, CustomData = "_done" },
  { Name = "pane_list", Item = "pane_piece1" },
  { Name = "pane_list", Item = "pane_piece2" },
  { Name = "pane_list", Item = "pane_piece3" },
  { Name = "pane_list", Item = "pane_piece4" },
  { Name = "pane_list", Item = "pane_piece5" },
  { Name = "pane_list", Item = "pane_piece6" },
  { Name = "pane_list", Item = "pane_shard", CustomData = "decoy" },
  { Name = "bead_list", Item = "bead", CustomData = "uid[1], value[1]" },
  { Name = "bead_list", Item = "bead", CustomData = "uid[2], value[0]" },
  { Name = "bead_list", Item = "bead", CustomData = "uid[3], value[1]" },
  { Name = "bead_list", Item = "bead", CustomData = "uid[4], value[1]" },
  { Name = "bead_list", Item = "bead", CustomData = "uid[5], value[1]" },
  { Name = "bead_list", Item = "bead", CustomData = "uid[6], value[1]" },
  { Name = "bead_list", Item = "bead", CustomData = "uid[7], value[0]" },
  { Name = "bead_list", Item = "bead_lever1", CustomData = "infector[uid[6], value[0], maxuse[1], text['bead_count1']]" },
  { Name = "bead_list", Item = "bead_lever2", CustomData = "infector[uid[7], value[1], maxuse[1], text['bead_count2']]" },
  { Name = "strongbox_list", Item = "strongbox_dial", VariationC = 10 },
  { Name = "chime_list", Item = "chime_1", CustomData = "_glow" },
  { Name = "chime_list", Item = "chime_2", CustomData = "_glow" },
  { Name = "chime_list", Item = "chime_3", CustomData = "_glow" },
  { Name = "chime_list", Item = "chime_4", CustomData = "_glow" },
  { Name = "letter_list", Item = "letter_red_1", CustomData = "1" },
  { Name = "letter_list", Item = "letter_red_2", CustomData = "1" },
  { Name = "letter_list", Item = "letter_green_1", CustomData = "2" },
  { Name = "letter_list", Item = "letter_green_2", CustomData = "2" },
  { Name = "letter_list", Item = "letter_blue_1", CustomData = "3" },
  { Name = "letter_list", Item = "letter_blue_2", CustomData = "3" },
  { Name = "bead_list", Item = "bead_lever3", CustomData = "infector[uid[4], value[2], maxuse[1], text['bead_count3']]" },
  { Name = "signal_list", Item = "signal_pot_", CustomData = "src[red]" },
  { Name = "signal_list", Item = "signal_pot_", CustomData = "src[green]" },
  { Name = "signal_list", Item = "signal_pot_", CustomData = "src[blue]" },
  { Name = "signal_list", Item = "signal_lamp1_", CustomData = "red" },
  { Name = "signal_list", Item = "signal_lamp2_", CustomData = "blue" },
  { Name = "signal_list", Item = "signal_lamp3_", CustomData = "green" },
}
