-- The bead board's seven nodes in a row along its groove, each linked to its neighbours; the
-- levers' targets are nodes 6, 7 and 4 (infos/itemlist.lua). Positions are fractions of the
-- 1366 x 768 screen.
Settings = { OrigWidth = 1366, OrigHeight = 768 }
Waypoints = {
  { UID = 1, Pos = { 0.280381, 0.325521 } },  -- 383, 250
  { UID = 2, Pos = { 0.353587, 0.325521 } },  -- 483, 250
  { UID = 3, Pos = { 0.426794, 0.325521 } },  -- 583, 250
  { UID = 4, Pos = { 0.500000, 0.325521 } },  -- 683, 250
  { UID = 5, Pos = { 0.573206, 0.325521 } },  -- 783, 250
  { UID = 6, Pos = { 0.646413, 0.325521 } },  -- 883, 250
  { UID = 7, Pos = { 0.719619, 0.325521 } },  -- 983, 250
}
Links = {
  { LinkFrom = 1, LinkTo = 2 },
  { LinkFrom = 2, LinkTo = 3 },
  { LinkFrom = 3, LinkTo = 4 },
  { LinkFrom = 4, LinkTo = 5 },
  { LinkFrom = 5, LinkTo = 6 },
  { LinkFrom = 6, LinkTo = 7 },
}
