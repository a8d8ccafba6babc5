-- The sample game's mini-games: the hidden-object scene inside the study's cabinet and the memory
-- game on the hall's card table.
Minigames = {
  { Name = "cabinet_scene", Type = "ho_normal", Room = "cabinet", UIType = "ui_ho", UIPanel = "ho_cabinet",
    ItemList = "cabinet_list", ItemC = 8, RewardItem = "lantern", CompletionKeyword = "cabinet_done",
    CompletedKeyword = "cabinet_done", CompletedMessage = "CABINET_DONE", Parameters = "ColumnC[3], FoundTransition[found_item_ui]" },
  { Name = "card_memory", Type = "col_memory", Room = "cardtable", Layout = "cardtable", UIType = "ui_generic",
    UIPanel = "minigame_cards", ItemList = "card_list", ItemC = 4, Parameters = "CloseTime[1]",
    RewardItem = "medal", CompletionKeyword = "cards_done", CompletedKeyword = "cards_done",
    CompletedMessage = "CARDS_DONE" },
}
