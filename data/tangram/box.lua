-- The puzzle box's tangram: a house of eight cells, its silhouette drawn in the layout's picture
-- (centred at 683, 340; 128 x 256 pixels). Each piece lies at its solution, turned by no step:
-- the roof's left half over the left wall's top square, the roof's right half over the right
-- wall's, and the two lower squares of each wall. Positions are fractions of the 1366 x 768
-- screen; a piece's elements lie at their offsets from its position, one cell 64 pixels
-- (0.046852 across, 0.083333 down). The left roof triangle is the grid's triangle turned three
-- quarter steps, its right angle at its bottom right corner.
Tangram = {
  Grid = "tangram/box_grid.lua",
  Layout = { Image = "tangram/box_silhouette.png", Pos = { 0.5, 0.442708 }, SpriteOffset = { 0, 0 } },
  Pieces = {
    { Pos = { 0.476574, 0.317708 },
      Elements = { { Pos = { 0, 0 }, Rotation = 3, Idx = 1 }, { Pos = { 0, 0.083333 }, Idx = 0 } } },
    { Pos = { 0.523426, 0.317708 },
      Elements = { { Pos = { 0, 0 }, Rotation = 0, Idx = 1 }, { Pos = { 0, 0.083333 }, Idx = 0 } } },
    { Pos = { 0.476574, 0.484375 }, Elements = { { Pos = { 0, 0 }, Idx = 0 }, { Pos = { 0, 0.083333 }, Idx = 0 } } },
    { Pos = { 0.523426, 0.484375 }, Elements = { { Pos = { 0, 0 }, Idx = 0 }, { Pos = { 0, 0.083333 }, Idx = 0 } } },
  },
}
