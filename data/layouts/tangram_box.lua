-- The puzzle box's six places round the tray's silhouette, three to either side of it, where the
-- tangram scatters its four pieces: piece centres in fractions of the 1366 x 768 screen.
Waypoints = {
  { UID = 1, Pos = { 0.278184, 0.299479 }, Type = 0 },  -- 380, 230
  { UID = 2, Pos = { 0.278184, 0.546875 }, Type = 0 },  -- 380, 420
  { UID = 3, Pos = { 0.380673, 0.429688 }, Type = 0 },  -- 520, 330
  { UID = 4, Pos = { 0.721816, 0.299479 }, Type = 0 },  -- 986, 230
  { UID = 5, Pos = { 0.721816, 0.546875 }, Type = 0 },  -- 986, 420
  { UID = 6, Pos = { 0.619327, 0.429688 }, Type = 0 },  -- 846, 330
}
