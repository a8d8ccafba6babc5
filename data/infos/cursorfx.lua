-- The cursor's particles ("effects/<part>.p2d"): sparks trailing the moving cursor over the
-- rooms, and a burst of six on each press.
CursorFX = {
  { Name = "normal", MovePart = "cursor_spark", DragPart = "cursor_spark", MouseDownPart = "cursor_burst[6]" },
  { Name = "take", MovePart = "cursor_spark", DragPart = "cursor_spark", MouseDownPart = "cursor_burst[6]" },
}
