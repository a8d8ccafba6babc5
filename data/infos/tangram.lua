-- The sample game's tangrams: the study's puzzle box, "tangram/box.lua". Its shapes are drawn in
-- the grid's own white pictures, tinted by the game, one colour a piece.
TangramData = {
  { Name = "box", File = "box" },
}
