-- The card table's eight places (type 0), two rows of four over the baize: card centres in
-- fractions of the 1366 x 768 screen.
Waypoints = {
  { UID = 1, Pos = { 0.280381, 0.242188 }, Type = 0 },  -- 383, 186
  { UID = 2, Pos = { 0.426794, 0.242188 }, Type = 0 },  -- 583, 186
  { UID = 3, Pos = { 0.573206, 0.242188 }, Type = 0 },  -- 783, 186
  { UID = 4, Pos = { 0.719619, 0.242188 }, Type = 0 },  -- 983, 186
  { UID = 5, Pos = { 0.280381, 0.539062 }, Type = 0 },  -- 383, 414
  { UID = 6, Pos = { 0.426794, 0.539062 }, Type = 0 },  -- 583, 414
  { UID = 7, Pos = { 0.573206, 0.539062 }, Type = 0 },  -- 783, 414
  { UID = 8, Pos = { 0.719619, 0.539062 }, Type = 0 },  -- 983, 414
}
