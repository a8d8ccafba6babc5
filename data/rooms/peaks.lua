-- The hall's card table seen close, which its tri-peaks card game shows over the hall: the baize
-- (the rest of the picture is clear, so that the hall shows round the table). The cards lie on
-- the game's board in front of it.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "peaks_baize", Image = "peaks_table.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 100 },
}
