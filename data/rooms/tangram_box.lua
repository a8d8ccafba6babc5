-- The study's puzzle box opened, which its tangram shows over the study: the box's tray, where
-- the silhouette lies and the pieces are scattered round it (the tangram makes both).
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "tangram_tray", Image = "tangram_tray.png", X = 263, Y = 110, Width = 840, Height = 440, ImageWidth = 840, ImageHeight = 440, LayerID = 100 },
}
