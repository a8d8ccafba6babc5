-- The inside of the study's curio cabinet, which its hidden-object scene shows over the study:
-- the shelves' back crowded with bric-a-brac, the things to find among it and, in front of them,
-- the shelves' front edges and what lies over part of some things. Positions and sizes are pixels
-- of the 1366 x 768 screen; the back covers only the scene's part of it, so that the study shows
-- round it.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "cabinet_back", Image = "cabinet_back.png", X = 233, Y = 20, Width = 900, Height = 540, ImageWidth = 900, ImageHeight = 540, LayerID = 100 },
  { Name = "cabinet_hourglass", Image = "cabinet_hourglass.png", X = 300, Y = 82, Width = 116, Height = 104, ImageWidth = 116, ImageHeight = 104, LayerID = 20 },
  { Name = "cabinet_shell", Image = "cabinet_shell.png", X = 850, Y = 124, Width = 70, Height = 58, ImageWidth = 70, ImageHeight = 58, LayerID = 20 },
  { Name = "cabinet_teacup", Image = "cabinet_teacup.png", X = 360, Y = 300, Width = 104, Height = 62, ImageWidth = 104, ImageHeight = 62, LayerID = 20 },
  { Name = "cabinet_compass", Image = "cabinet_compass.png", X = 640, Y = 306, Width = 52, Height = 52, ImageWidth = 52, ImageHeight = 52, LayerID = 20 },
  { Name = "cabinet_quill", Image = "cabinet_quill.png", X = 880, Y = 466, Width = 160, Height = 80, ImageWidth = 160, ImageHeight = 80, LayerID = 20 },
  { Name = "cabinet_candle1", Image = "cabinet_candle1.png", X = 520, Y = 74, Width = 30, Height = 112, ImageWidth = 30, ImageHeight = 112, LayerID = 20 },
  { Name = "cabinet_candle2", Image = "cabinet_candle2.png", X = 980, Y = 148, Width = 86, Height = 36, ImageWidth = 86, ImageHeight = 36, LayerID = 20 },
  { Name = "cabinet_candle3", Image = "cabinet_candle3.png", X = 800, Y = 276, Width = 60, Height = 86, ImageWidth = 60, ImageHeight = 86, LayerID = 20 },
  { Name = "cabinet_vase", Image = "cabinet_vase.png", X = 600, Y = 426, Width = 90, Height = 116, ImageWidth = 90, ImageHeight = 116, LayerID = 20 },
  { Name = "cabinet_front", Image = "cabinet_front.png", X = 233, Y = 20, Width = 900, Height = 540, ImageWidth = 900, ImageHeight = 540, LayerID = 10 },
}
