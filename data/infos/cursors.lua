-- The game's own cursors beside the built-in ones: "take" over items that can be taken or used,
-- "noclick" while a mini-game's click penalty refuses every click.
Cursors = {
  { Name = "take", Cursor = "take", System = "hand" },
  { Name = "noclick", Cursor = "noclick", System = "invalid" },
}
