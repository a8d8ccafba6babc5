-- The game's tuning values: the cursors over the inventory's slots (an item that can be taken,
-- one that cannot yet, one being dragged), how long hint texts stay, and how long an idle player
-- waits for the glint on each difficulty (the harder, the longer).
Constants = {
  { Name = "ITEM_CURSOR_INV_OK", ValueStr = "take" },
  { Name = "ITEM_CURSOR_INV_NO", ValueStr = "arrow" },
  { Name = "ITEM_CURSOR_INV_DRAG", ValueStr = "hand" },
  { Name = "SHOW_HINT_TIME", Data = 4.0 },
  { Name = "GLINT_TIMER_EASY", Data = 15.0 },
  { Name = "GLINT_TIMER_MEDIUM", Data = 25.0 },
  { Name = "GLINT_TIMER_HARD", Data = 40.0 },
}
