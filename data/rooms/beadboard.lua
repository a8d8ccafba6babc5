-- The study's bead board seen close, which its node infection shows over the study: the board,
-- its three levers and, right of each, the count of pulls it has left. The beads are set on the
-- nodes of "layouts/beadboard.lua" by the game.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "bead_board", Image = "bead_board.png", X = 283, Y = 100, Width = 800, Height = 440, ImageWidth = 800, ImageHeight = 440, LayerID = 100 },
  { Name = "bead_lever1", Image = "bead_lever1.png", X = 413, Y = 380, Width = 80, Height = 110, ImageWidth = 80, ImageHeight = 110, LayerID = 50 },
  { Name = "bead_lever2", Image = "bead_lever2.png", X = 633, Y = 380, Width = 80, Height = 110, ImageWidth = 80, ImageHeight = 110, LayerID = 50 },
  { Name = "bead_lever3", Image = "bead_lever3.png", X = 853, Y = 380, Width = 80, Height = 110, ImageWidth = 80, ImageHeight = 110, LayerID = 50 },
  { Name = "bead_count1[font:MediumFont]", Image = "", X = 497, Y = 410, Width = 60, Height = 40, ImageWidth = 60, ImageHeight = 40, LayerID = 40 },
  { Name = "bead_count2[font:MediumFont]", Image = "", X = 717, Y = 410, Width = 60, Height = 40, ImageWidth = 60, ImageHeight = 40, LayerID = 40 },
  { Name = "bead_count3[font:MediumFont]", Image = "", X = 937, Y = 410, Width = 60, Height = 40, ImageWidth = 60, ImageHeight = 40, LayerID = 40 },
}
