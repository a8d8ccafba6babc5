-- The game's tuning values: the cursors over the inventory's slots (an item that can be taken,
-- one that cannot yet, one being dragged), how long hint texts stay, how long an idle player
-- waits for the glint on each difficulty (the harder, the longer), how long the hint lamp takes to
-- fill again and a mini-game's skip to be offered (twice as long on normal as on easy; hard has
-- neither), and the hidden-object scenes' click penalty: five clicks on nothing in a row start
-- it, and it lasts three seconds on every difficulty, as long as its shade clip (the time below
-- counts only should the clip be missing).
Constants = {
  { Name = "ITEM_CURSOR_INV_OK", ValueStr = "take" },
  { Name = "ITEM_CURSOR_INV_NO", ValueStr = "arrow" },
  { Name = "ITEM_CURSOR_INV_DRAG", ValueStr = "hand" },
  { Name = "SHOW_HINT_TIME", Data = 4.0 },
  { Name = "GLINT_TIMER_EASY", Data = 15.0 },
  { Name = "GLINT_TIMER_MEDIUM", Data = 25.0 },
  { Name = "GLINT_TIMER_HARD", Data = 40.0 },
  { Name = "HO_TIMER_EASY", Data = 15.0 },
  { Name = "HO_TIMER_MEDIUM", Data = 30.0 },
  { Name = "SKIP_TIMER_EASY", Data = 15.0 },
  { Name = "SKIP_TIMER_MEDIUM", Data = 30.0 },
  { Name = "HO_MAX_MISCLICK_COUNT_EASY", Data = 5 },
  { Name = "HO_MAX_MISCLICK_COUNT_MEDIUM", Data = 5 },
  { Name = "HO_MAX_MISCLICK_COUNT_HARD", Data = 5 },
  { Name = "HO_PENALTY_EASY", Data = 3.0 },
  { Name = "HO_PENALTY_MEDIUM", Data = 3.0 },
  { Name = "HO_PENALTY_HARD", Data = 3.0 },
}
