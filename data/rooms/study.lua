-- The study behind the hall: its back and the door back to the hall.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "study_back", Image = "study_back.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 100 },
  { Name = "hall_door", Image = "hall_door.png", X = 90, Y = 170, Width = 180, Height = 330, ImageWidth = 180, ImageHeight = 330, LayerID = 60 },
  { Name = "letter", Image = "letter.png", X = 760, Y = 420, Width = 96, Height = 64, ImageWidth = 96, ImageHeight = 64, LayerID = 20 },
  -- The curio cabinet: its hidden-object scene opens over the study.
  { Name = "study_cabinet", Image = "study_cabinet.png", X = 1000, Y = 150, Width = 220, Height = 300, ImageWidth = 220, ImageHeight = 300, LayerID = 60 },
}
