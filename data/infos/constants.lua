-- The game's tuning values: the cursors over the inventory's slots (an item that can be taken,
-- one that cannot yet, one being dragged), how long hint texts stay, and how long an idle player
-- waits for the glint on each difficulty (the harder, the longer), and the hidden-object scenes'
-- click penalty: how many wrong clicks in a row start it (a click's press and its release each
-- count, so ten are five clicks of the mouse) and, should its shade clip be missing, how long it
-- lasts (with the clip it lasts as long as the clip).
Constants = {
  { Name = "ITEM_CURSOR_INV_OK", ValueStr = "take" },
  { Name = "ITEM_CURSOR_INV_NO", ValueStr = "arrow" },
  { Name = "ITEM_CURSOR_INV_DRAG", ValueStr = "hand" },
  { Name = "SHOW_HINT_TIME", Data = 4.0 },
  { Name = "GLINT_TIMER_EASY", Data = 15.0 },
  { Name = "GLINT_TIMER_MEDIUM", Data = 25.0 },
  { Name = "GLINT_TIMER_HARD", Data = 40.0 },
  { Name = "HO_MAX_MISCLICK_COUNT_EASY", Data = 10 },
  { Name = "HO_MAX_MISCLICK_COUNT_MEDIUM", Data = 10 },
  { Name = "HO_MAX_MISCLICK_COUNT_HARD", Data = 8 },
  { Name = "HO_PENALTY_EASY", Data = 3.0 },
  { Name = "HO_PENALTY_MEDIUM", Data = 4.0 },
  { Name = "HO_PENALTY_HARD", Data = 5.0 },
}
