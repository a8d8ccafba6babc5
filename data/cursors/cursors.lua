-- Sprite forms of the cursor files (cursors/<Name>.cur), drawn when sprite cursors are on.
Cursors = {
  { Name = "arrow", Image = "cursors/arrow.png", OffsetX = 2, OffsetY = 2 },
  { Name = "hand", Image = "cursors/hand.png", OffsetX = 11, OffsetY = 2 },
  { Name = "take", Image = "cursors/take.png", OffsetX = 14, OffsetY = 14 },
}

Settings = { ForceCursors = false }
