-- The game's own cursors beside the built-in ones: "take" over items that can be taken or used.
Cursors = {
  { Name = "take", Cursor = "take", System = "hand" },
}
