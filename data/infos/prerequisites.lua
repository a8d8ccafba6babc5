-- The lever is stuck until the box is open.
Prerequisites = {
  { Item = "lever", Keyword = "box_opened", FailTooltip = "LEVER_STUCK" },
}
