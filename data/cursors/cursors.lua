-- Sprite forms of the cursor files (cursors/<Name>.cur), drawn when sprite cursors are on. The
-- arrow and the hand carry the names the framework's "normal" and "hand" cursors show; "take",
-- shown over what can be taken or used, is the same hand; "noclick" is a struck-through ring.
Cursors = {
  { Name = "cursor_01", Image = "cursors/cursor_01.png", OffsetX = 2, OffsetY = 2 },
  { Name = "cursor_04", Image = "cursors/cursor_04.png", OffsetX = 11, OffsetY = 2 },
  { Name = "take", Image = "cursors/take.png", OffsetX = 11, OffsetY = 2 },
  { Name = "noclick", Image = "cursors/noclick.png", OffsetX = 16, OffsetY = 16 },
}

Settings = { ForceCursors = false }
