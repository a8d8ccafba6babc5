-- The puzzle box's grid: turns in quarter steps, a square (alike in every turn) and a right
-- triangle (solid below its diagonal from the top left to the bottom right corner, different in
-- each of its four turns), each 64 pixels on a side. The prototypes give the editor's lattice
-- over the tray: a square in every cell and the triangle in each turn, one cell apart (64 pixels
-- across, 64 down, in fractions of the 1366 x 768 screen).
TangramGrid = {
  RotationCount = 4,
  ElementBases = {
    { Image = "tangram/square.png", RotationCount = 1 },
    { Image = "tangram/triangle.png", RotationCount = 4 },
  },
  Elements = {
    { ElementBase = 0, Rotation = 0, Pos = { 0.476574, 0.317708 },
      Displacements = { { x = 0.046852, y = 0 }, { x = 0, y = 0.083333 } } },
    { ElementBase = 1, Rotation = 0, Pos = { 0.476574, 0.317708 },
      Displacements = { { x = 0.046852, y = 0 }, { x = 0, y = 0.083333 } } },
    { ElementBase = 1, Rotation = 1, Pos = { 0.476574, 0.317708 },
      Displacements = { { x = 0.046852, y = 0 }, { x = 0, y = 0.083333 } } },
    { ElementBase = 1, Rotation = 2, Pos = { 0.476574, 0.317708 },
      Displacements = { { x = 0.046852, y = 0 }, { x = 0, y = 0.083333 } } },
    { ElementBase = 1, Rotation = 3, Pos = { 0.476574, 0.317708 },
      Displacements = { { x = 0.046852, y = 0 }, { x = 0, y = 0.083333 } } },
  },
}
