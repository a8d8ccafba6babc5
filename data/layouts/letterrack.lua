-- The letter rack's three pigeonholes, one volume each, in seal order: volume Type 0 takes the
-- letters numbered 1 (red), Type 1 those numbered 2 (green), Type 2 those numbered 3 (blue).
-- Positions are fractions of the 1366 x 768 screen.
Settings = { OrigWidth = 1366, OrigHeight = 768 }
Volumes = {
  { From = { 0.265739, 0.164062 }, To = { 0.397511, 0.476562 }, Type = 0 },  -- 363, 126 to 543, 366
  { From = { 0.434114, 0.164062 }, To = { 0.565886, 0.476562 }, Type = 1 },  -- 593, 126 to 773, 366
  { From = { 0.602489, 0.164062 }, To = { 0.734261, 0.476562 }, Type = 2 },  -- 823, 126 to 1003, 366
}
