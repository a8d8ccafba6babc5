-- The pane's jigsaw: eight waypoints along the tower's floor, below the frame and clear of the
-- bar, where the pieces and the shard are scattered at the start, and one volume over the frame.
-- Positions are fractions of the 1366 x 768 screen.
Settings = { OrigWidth = 1366, OrigHeight = 768 }
Waypoints = {
  { UID = 1, Pos = { 0.095168, 0.703125 } },  -- 130, 540
  { UID = 2, Pos = { 0.190337, 0.735677 } },  -- 260, 565
  { UID = 3, Pos = { 0.285505, 0.703125 } },  -- 390, 540
  { UID = 4, Pos = { 0.380673, 0.735677 } },  -- 520, 565
  { UID = 5, Pos = { 0.622255, 0.735677 } },  -- 850, 565
  { UID = 6, Pos = { 0.717423, 0.703125 } },  -- 980, 540
  { UID = 7, Pos = { 0.812592, 0.735677 } },  -- 1110, 565
  { UID = 8, Pos = { 0.907760, 0.703125 } },  -- 1240, 540
}
Volumes = {
  { From = { 0.426794, 0.143229 }, To = { 0.573206, 0.533854 } },  -- 583, 110 to 783, 410
}
