-- The sample game's mini-games: the hidden-object scene inside the study's cabinet, the memory
-- game on the hall's card table, and the three puzzles: the hall's tapestry to set right (a
-- picture swap), the tower's broken pane to piece together (a jigsaw) and the study's bead board
-- (a node infection). The puzzles share one panel.
Minigames = {
  { Name = "cabinet_scene", Type = "ho_normal", Room = "cabinet", UIType = "ui_ho", UIPanel = "ho_cabinet",
    ItemList = "cabinet_list", ItemC = 8, RewardItem = "lantern", CompletionKeyword = "cabinet_done",
    CompletedKeyword = "cabinet_done", CompletedMessage = "CABINET_DONE", Parameters = "ColumnC[3], FoundTransition[found_item_ui]" },
  { Name = "card_memory", Type = "col_memory", Room = "cardtable", Layout = "cardtable", UIType = "ui_generic",
    UIPanel = "minigame_cards", ItemList = "card_list", ItemC = 4, Parameters = "CloseTime[1]",
    RewardItem = "medal", CompletionKeyword = "cards_done", CompletedKeyword = "cards_done",
    CompletedMessage = "CARDS_DONE" },
  { Name = "tapestry_swap", Type = "pictureswap", Room = "tapestry_swap", UIType = "ui_generic", UIPanel = "minigame_puzzle",
    ItemList = "tapestry_list", ItemAnim = "combo[picswap+rotate]",
    Parameters = "EnableRotate[1], CustomCorrectSprite, CorrectAfterComplete", RewardItem = "loom_shuttle",
    CompletionKeyword = "tapestry_done", CompletedKeyword = "tapestry_done" },
  { Name = "pane_jigsaw", Type = "jigsaw", Room = "pane_jigsaw", Layout = "pane", UIType = "ui_generic",
    UIPanel = "minigame_puzzle", ItemList = "pane_list", Parameters = "RotateAngles[4], EnableDragReturn, DarkenIncorrect",
    RewardItem = "glass_roundel", CompletionKeyword = "pane_done", CompletedKeyword = "pane_done" },
  { Name = "bead_board", Type = "node_infect", Room = "bead_board", Layout = "beadboard", UIType = "ui_generic",
    UIPanel = "minigame_puzzle", ItemList = "bead_list", CustomData = "bead_thread",
    Parameters = "VisibleLinks, CorrectInfection[2], InfectTime[0.6]", RewardItem = "amber_bead",
    CompletionKeyword = "beads_done", CompletedKeyword = "beads_done" },
}
