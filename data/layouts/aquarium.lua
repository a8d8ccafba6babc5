-- The aquarium's waypoints, where the study's fish rest between their swims: inside the tank's
-- glass, clear of its sand. Positions are fractions of the 1366 x 768 screen.
Settings = { OrigWidth = 1366, OrigHeight = 768 }
Waypoints = {
  { UID = 1, Pos = { 0.256223, 0.292969 } },
  { UID = 2, Pos = { 0.402635, 0.299479 } },
  { UID = 3, Pos = { 0.329429, 0.358073 } },
  { UID = 4, Pos = { 0.263543, 0.429688 } },
  { UID = 5, Pos = { 0.398975, 0.429688 } },
}
