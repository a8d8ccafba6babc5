-- The lever is stuck until the box is open: a drag does not turn it, and a click says why.
Prerequisites = {
  { Item = "lever", Keyword = "box_opened", FailTooltip = "LEVER_STUCK", BlockDrag = true },
}
