-- The study's apothecary scale seen close, which its balance-scale swap shows over the study: the
-- stand with its post, the beam the game tilts towards the heavier pan, the two pans hanging from
-- the beam's ends (each named after its group, so that the game hangs it there as the beam tilts),
-- and six brass weights, three in each pan, each exchanged with one in the other pan by two clicks.
-- The beam's left end goes down when the second pan of the game's walk order is the heavier, so
-- the pans' names are those the game walks right pan first.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "scales_stand", Image = "scales_stand.png", X = 383, Y = 90, Width = 600, Height = 500, ImageWidth = 600, ImageHeight = 500, LayerID = 100 },
  { Name = "scales_left_pan", Image = "scales_pan.png", X = 398, Y = 252, Width = 240, Height = 188, ImageWidth = 240, ImageHeight = 188, LayerID = 80 },
  { Name = "scales_right_pan", Image = "scales_pan.png", X = 728, Y = 252, Width = 240, Height = 188, ImageWidth = 240, ImageHeight = 188, LayerID = 80 },
  { Name = "scales_beam", Image = "scales_beam.png", X = 504, Y = 232, Width = 358, Height = 40, ImageWidth = 358, ImageHeight = 40, LayerID = 60 },
  { Name = "scales_weight1", Image = "scales_weight1.png", X = 418, Y = 332, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight2", Image = "scales_weight2.png", X = 488, Y = 332, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight3", Image = "scales_weight3.png", X = 558, Y = 332, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight4", Image = "scales_weight3.png", X = 748, Y = 332, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight5", Image = "scales_weight2.png", X = 818, Y = 332, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
  { Name = "scales_weight6", Image = "scales_weight1.png", X = 888, Y = 332, Width = 60, Height = 70, ImageWidth = 60, ImageHeight = 70, LayerID = 50 },
}
