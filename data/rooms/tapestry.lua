-- The hall's tapestry set in its loom, which its picture swap shows over the hall: the frame and
-- the woven picture's nine squares at their own places (the puzzle deals them out of order).
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "tapestry_loom", Image = "tapestry_loom.png", X = 433, Y = 84, Width = 500, Height = 500, ImageWidth = 500, ImageHeight = 500, LayerID = 100 },
  { Name = "tapestry_tile_001", Image = "tapestry_tile_001.png", X = 467, Y = 118, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
  { Name = "tapestry_tile_002", Image = "tapestry_tile_002.png", X = 611, Y = 118, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
  { Name = "tapestry_tile_003", Image = "tapestry_tile_003.png", X = 755, Y = 118, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
  { Name = "tapestry_tile_004", Image = "tapestry_tile_004.png", X = 467, Y = 262, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
  { Name = "tapestry_tile_005", Image = "tapestry_tile_005.png", X = 611, Y = 262, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
  { Name = "tapestry_tile_006", Image = "tapestry_tile_006.png", X = 755, Y = 262, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
  { Name = "tapestry_tile_007", Image = "tapestry_tile_007.png", X = 467, Y = 406, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
  { Name = "tapestry_tile_008", Image = "tapestry_tile_008.png", X = 611, Y = 406, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
  { Name = "tapestry_tile_009", Image = "tapestry_tile_009.png", X = 755, Y = 406, Width = 144, Height = 144, ImageWidth = 144, ImageHeight = 144, LayerID = 50 },
}
