-- The study's apothecary scale seen close, which its balance-scale swap shows over the study: the
-- stand with its post and two pans, the beam the game tilts towards the heavier pan, and six brass
-- weights, three in each pan, each exchanged with one in the other pan by two clicks.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "scales_stand", Image = "scales_stand.png", X = 383, Y = 90, Width = 600, Height = 500, ImageWidth = 600, ImageHeight = 500, LayerID = 100 },
  { Name = "scales_beam", Image = "scales_beam.png", X = 433, Y = 150, Width = 500, Height = 40, ImageWidth = 500, ImageHeight = 40, LayerID = 60 },
  { Name = "scales_weight1", Image = "scales_weight1.png", X = 448, Y = 330, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight2", Image = "scales_weight2.png", X = 518, Y = 330, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight3", Image = "scales_weight3.png", X = 588, Y = 330, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight4", Image = "scales_weight3.png", X = 718, Y = 330, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight5", Image = "scales_weight2.png", X = 788, Y = 330, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight6", Image = "scales_weight1.png", X = 858, Y = 330, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
}
