-- The game's tuning values: the cursors over the inventory's slots (an item that can be taken,
-- one that cannot yet, one being dragged), and how long hint texts and the glint wait stay.
Constants = {
  { Name = "ITEM_CURSOR_INV_OK", ValueStr = "take" },
  { Name = "ITEM_CURSOR_INV_NO", ValueStr = "arrow" },
  { Name = "ITEM_CURSOR_INV_DRAG", ValueStr = "hand" },
  { Name = "SHOW_HINT_TIME", Data = 4.0 },
  { Name = "GLINT_TIMER", Data = 15.0 },
}
