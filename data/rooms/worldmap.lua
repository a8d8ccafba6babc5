-- The map room: the map picture and, for each area, its mark in the looks the map screen picks
-- (open, locked, or "you are here"), and below it its name, a text item in the big font that the
-- map gives the area's name (the string tables translate it).
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "map_back", Image = "map_back.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 100 },
  { Name = "manor_area", Image = "map_area_open.png", X = 460, Y = 390, Width = 120, Height = 120, ImageWidth = 120, ImageHeight = 120, LayerID = 50 },
  { Name = "manor_here", Image = "map_area_here.png", X = 460, Y = 390, Width = 120, Height = 120, ImageWidth = 120, ImageHeight = 120, LayerID = 50 },
  { Name = "tower_area", Image = "map_area_open.png", X = 790, Y = 220, Width = 120, Height = 120, ImageWidth = 120, ImageHeight = 120, LayerID = 50 },
  { Name = "tower_locked", Image = "map_area_locked.png", X = 790, Y = 220, Width = 120, Height = 120, ImageWidth = 120, ImageHeight = 120, LayerID = 50 },
  { Name = "tower_here", Image = "map_area_here.png", X = 790, Y = 220, Width = 120, Height = 120, ImageWidth = 120, ImageHeight = 120, LayerID = 50 },
  { Name = "manor_label[font:BigFont]", X = 360, Y = 516, Width = 320, Height = 48, ImageWidth = 320, ImageHeight = 48, LayerID = 40 },
  { Name = "tower_label[font:BigFont]", X = 690, Y = 346, Width = 320, Height = 48, ImageWidth = 320, ImageHeight = 48, LayerID = 40 },
}
