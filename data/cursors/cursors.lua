-- Sprite forms of the cursor files (cursors/<Name>.cur), drawn when sprite cursors are on. The
-- arrow and the hand carry the names the framework's "normal" and "hand" cursors show.
Cursors = {
  { Name = "cursor_01", Image = "cursors/cursor_01.png", OffsetX = 2, OffsetY = 2 },
  { Name = "cursor_04", Image = "cursors/cursor_04.png", OffsetX = 11, OffsetY = 2 },
  { Name = "take", Image = "cursors/take.png", OffsetX = 14, OffsetY = 14 },
}

Settings = { ForceCursors = false }
