-- The sample game's mini-games: the hidden-object scene inside the study's cabinet, the memory
-- game on the hall's card table, and the three puzzles: the hall's tapestry to set right (a
-- picture swap), the tower's broken pane to piece together (a jigsaw) and the study's bead board
-- (a node infection); the study's strongbox (a combination lock dialled like a safe), the tower's
-- chimes (a simon says) and the hall's letter rack (a sorting jigsaw). The puzzles share one panel.
-- The deck by the card table deals a tri-peaks card game (its no-more-moves message shows in the
-- prompt box), the study's puzzle box holds a tangram and the tower's signal board a colour drop
-- whose lamps take their colours as tints; each has a panel of its own. The study's apothecary
-- scale (a balance-scale swap) gives the brass key that opens the tower bell's clockwork (a trigger
-- swap), whose end ends the game.
Minigames = {
  { Name = "cabinet_scene", Type = "ho_normal", Room = "cabinet_scene", UIType = "ui_ho",
    ItemList = "cabinet_list", ItemC = 8, RewardItem = "lantern", CompletionKeyword = "cabinet_done",
    CompletedKeyword = "cabinet_done", CompletedMessage = "CABINET_DONE", Parameters = "ColumnC[3], FoundTransition[found_item_ui]" },
  { Name = "card_memory", Type = "col_memory", Room = "card_memory", Layout = "cardtable", UIType = "ui_generic",
    ItemList = "card_list", ItemC = 4, Parameters = "CloseTime[1]",
    RewardItem = "medal", CompletionKeyword = "cards_done", CompletedKeyword = "cards_done",
    CompletedMessage = "CARDS_DONE" },
  { Name = "tapestry_swap", Type = "pictureswap", Room = "tapestry_swap", UIType = "ui_generic",
    ItemList = "tapestry_list", ItemAnim = "combo[picswap+rotate]",
    Parameters = "EnableRotate[1], CustomCorrectSprite, CorrectAfterComplete", RewardItem = "loom_shuttle",
    CompletionKeyword = "tapestry_done", CompletedKeyword = "tapestry_done" },
  { Name = "pane_jigsaw", Type = "jigsaw", Room = "pane_jigsaw", Layout = "pane", UIType = "ui_generic",
    ItemList = "pane_list", Parameters = "RotateAngles[4], EnableDragReturn, DarkenIncorrect",
    RewardItem = "glass_roundel", CompletionKeyword = "pane_done", CompletedKeyword = "pane_done" },
  { Name = "bead_board", Type = "node_infect", Room = "bead_board", Layout = "beadboard", UIType = "ui_generic",
    ItemList = "bead_list", CustomData = "bead_thread",
    Parameters = "VisibleLinks, CorrectInfection[2], InfectTime[0.6]", RewardItem = "amber_bead",
    CompletionKeyword = "beads_done", CompletedKeyword = "beads_done" },
  { Name = "strongbox", Type = "combi", Room = "strongbox", UIType = "ui_generic",
    ItemList = "strongbox_list", CustomData = "infos/strongbox_combination.lua", Parameters = "IsCombinationLock",
    RewardItem = "silver_bell", CompletionKeyword = "strongbox_done", CompletedKeyword = "strongbox_done",
    CompletedMessage = "STRONGBOX_DONE" },
  { Name = "chimes", Type = "simonsays", Room = "chimes", UIType = "ui_prompt",
    ItemList = "chime_list", ItemC = 2, Rounds = 3, Parameters = "RoundScaling[1], MaxScaling[4], CustomSprite",
    CompletionKeyword = "chimes_done", CompletedKeyword = "chimes_done", CompletedMessage = "CHIMES_DONE" },
  { Name = "letter_sort", Type = "jigsaw_sort", Room = "letter_sort", Layout = "letterrack", UIType = "ui_generic",
    ItemList = "letter_list", CompletionKeyword = "letters_done",
    CompletedKeyword = "letters_done", CompletedMessage = "LETTERS_DONE" },
  { Name = "card_peaks", Type = "tripeaks", Room = "card_peaks", UIType = "ui_simonsays", UIPanel = "minigame_peaks",
    CustomData = "peaks", RewardItem = "playing_card", CompletionKeyword = "peaks_done", CompletedKeyword = "peaks_done",
    CompletedMessage = "PEAKS_DONE" },
  { Name = "box_tangram", Type = "tangram", Room = "box_tangram", Layout = "tangram_box", UIType = "ui_generic",
    CustomData = "box", Parameters = "EnableFX[0]", RewardItem = "brooch",
    CompletionKeyword = "tangram_done", CompletedKeyword = "tangram_done", CompletedMessage = "TANGRAM_DONE" },
  { Name = "signal_lamps", Type = "colordrop", Room = "signal_lamps", UIType = "ui_generic",
    ItemList = "signal_list", Parameters = "ColorOnly, KeepCursor", CompletionKeyword = "signal_done",
    CompletedKeyword = "signal_done", CompletedMessage = "SIGNAL_DONE" },
  -- The way to the end: the study's scale balanced gives the brass key; the tower bell's
  -- clockwork set right takes the key, which has done its work, and ends the game.
  { Name = "scales_balance", Type = "mf_scaleswap", Room = "scales_balance", UIType = "ui_generic",
    ItemList = "scales_list", RewardItem = "brass_key", CompletionKeyword = "scales_done",
    CompletedKeyword = "scales_done", CompletedMessage = "SCALES_DONE" },
  { Name = "bell_clockwork", Type = "mf_triggerswap", Room = "bell_clockwork", UIType = "ui_instruction",
    ItemList = "clockwork_list", Parameters = "NoHintAtGroup['twin']",
    CompletionKeyword = "clockwork_done", CompletedKeyword = "clockwork_done",
    OnComplete = "REMOVE_INVENTORY[brass_key], sample_end" },
}
