-- The inside of the study's curio cabinet, which its hidden-object scene shows over the study:
-- the shelves' back and the things standing on them. Positions and sizes are pixels of the
-- 1366 x 768 screen; the back covers only the scene's part of it, so that the study shows round it.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "cabinet_back", Image = "cabinet_back.png", X = 233, Y = 20, Width = 900, Height = 540, ImageWidth = 900, ImageHeight = 540, LayerID = 100 },
  { Name = "cabinet_hourglass", Image = "cabinet_hourglass.png", X = 330, Y = 100, Width = 64, Height = 96, ImageWidth = 64, ImageHeight = 96, LayerID = 20 },
  { Name = "cabinet_shell", Image = "cabinet_shell.png", X = 780, Y = 142, Width = 96, Height = 56, ImageWidth = 96, ImageHeight = 56, LayerID = 20 },
  { Name = "cabinet_teacup", Image = "cabinet_teacup.png", X = 350, Y = 320, Width = 104, Height = 58, ImageWidth = 104, ImageHeight = 58, LayerID = 20 },
  { Name = "cabinet_compass", Image = "cabinet_compass.png", X = 560, Y = 298, Width = 80, Height = 80, ImageWidth = 80, ImageHeight = 80, LayerID = 20 },
  { Name = "cabinet_quill", Image = "cabinet_quill.png", X = 880, Y = 286, Width = 120, Height = 92, ImageWidth = 120, ImageHeight = 92, LayerID = 20 },
  { Name = "cabinet_candle1", Image = "cabinet_candle1.png", X = 480, Y = 88, Width = 36, Height = 108, ImageWidth = 36, ImageHeight = 108, LayerID = 20 },
  { Name = "cabinet_candle2", Image = "cabinet_candle2.png", X = 990, Y = 112, Width = 36, Height = 84, ImageWidth = 36, ImageHeight = 84, LayerID = 20 },
  { Name = "cabinet_candle3", Image = "cabinet_candle3.png", X = 760, Y = 300, Width = 36, Height = 78, ImageWidth = 36, ImageHeight = 78, LayerID = 20 },
  { Name = "cabinet_vase", Image = "cabinet_vase.png", X = 640, Y = 440, Width = 90, Height = 116, ImageWidth = 90, ImageHeight = 116, LayerID = 20 },
}
