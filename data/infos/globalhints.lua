-- The sample game's global hints: what a hint says when the room has nothing to hint.
GlobalHints = {
  { Hint = "GLOBAL_HINT_EXPLORE" },
}
