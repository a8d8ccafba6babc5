-- The hall's card table seen close, which its tri-peaks card game shows over the hall: the baize
-- in its wooden rim. The cards lie on the game's board in front of it.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "peaks_baize", Image = "peaks_baize.png", X = 240, Y = 76, Width = 886, Height = 500, ImageWidth = 886, ImageHeight = 500, LayerID = 100 },
}
