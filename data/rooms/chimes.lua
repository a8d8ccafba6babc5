-- The tower's chimes seen close, which their simon says shows over the tower: the board that
-- frames them, the beam and the four chimes hanging from it, longest first; each glows with its
-- "_glow" image as it sounds.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "chimes_back", Image = "chimes_back.png", X = 243, Y = 76, Width = 880, Height = 520, ImageWidth = 880, ImageHeight = 520, LayerID = 110 },
  { Name = "chimes_beam", Image = "chimes_beam.png", X = 283, Y = 100, Width = 800, Height = 56, ImageWidth = 800, ImageHeight = 56, LayerID = 100 },
  { Name = "chime_1", Image = "chime_1.png", X = 353, Y = 150, Width = 120, Height = 400, ImageWidth = 120, ImageHeight = 400, LayerID = 50 },
  { Name = "chime_2", Image = "chime_2.png", X = 533, Y = 150, Width = 120, Height = 370, ImageWidth = 120, ImageHeight = 370, LayerID = 50 },
  { Name = "chime_3", Image = "chime_3.png", X = 713, Y = 150, Width = 120, Height = 340, ImageWidth = 120, ImageHeight = 340, LayerID = 50 },
  { Name = "chime_4", Image = "chime_4.png", X = 893, Y = 150, Width = 120, Height = 310, ImageWidth = 120, ImageHeight = 310, LayerID = 50 },
}
