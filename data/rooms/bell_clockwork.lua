-- The tower bell's clockwork opened, which its trigger swap shows over the tower: the iron plate,
-- five dials in a row (the second and third alike) and three levers below them; each lever turns
-- the dials it is wired to one place on.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "clockwork_plate", Image = "clockwork_plate.png", X = 333, Y = 80, Width = 700, Height = 480, ImageWidth = 700, ImageHeight = 480, LayerID = 100 },
  { Name = "clockwork_dial1", Image = "clockwork_dial1.png", X = 383, Y = 160, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "clockwork_dial2", Image = "clockwork_dial2.png", X = 508, Y = 160, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "clockwork_dial3", Image = "clockwork_dial3.png", X = 633, Y = 160, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "clockwork_dial4", Image = "clockwork_dial4.png", X = 758, Y = 160, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "clockwork_dial5", Image = "clockwork_dial5.png", X = 883, Y = 160, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "clockwork_lever1", Image = "clockwork_lever.png", X = 463, Y = 360, Width = 80, Height = 140, ImageWidth = 80, ImageHeight = 140, LayerID = 50 },
  { Name = "clockwork_lever2", Image = "clockwork_lever.png", X = 643, Y = 360, Width = 80, Height = 140, ImageWidth = 80, ImageHeight = 140, LayerID = 50 },
  { Name = "clockwork_lever3", Image = "clockwork_lever.png", X = 823, Y = 360, Width = 80, Height = 140, ImageWidth = 80, ImageHeight = 140, LayerID = 50 },
}
