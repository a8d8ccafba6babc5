-- The tower's broken pane set in its lead frame, which its jigsaw shows over the tower: a ground
-- over the tower's floor (the puzzle's extent, where the pieces lie and are dragged), the frame, the six pieces at their homes (the jigsaw scatters them over the floor's waypoints of
-- "layouts/pane.lua"), a loose shard from another window, and the carved owl on the frame's
-- right whose eyes ("pane_owl" of "infos/eyes.lua") watch the pieces and the pointer.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "pane_floor", Image = "pane_floor.png", X = 40, Y = 76, Width = 1286, Height = 588, ImageWidth = 1286, ImageHeight = 588, LayerID = 110 },
  { Name = "pane_frame", Image = "pane_frame.png", X = 563, Y = 90, Width = 240, Height = 340, ImageWidth = 240, ImageHeight = 340, LayerID = 100 },
  { Name = "pane_piece1", Image = "pane_piece1.png", X = 583, Y = 110, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "pane_piece2", Image = "pane_piece2.png", X = 683, Y = 110, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 49 },
  { Name = "pane_piece3", Image = "pane_piece3.png", X = 583, Y = 210, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 48 },
  { Name = "pane_piece4", Image = "pane_piece4.png", X = 683, Y = 210, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 47 },
  { Name = "pane_piece5", Image = "pane_piece5.png", X = 583, Y = 310, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 46 },
  { Name = "pane_piece6", Image = "pane_piece6.png", X = 683, Y = 310, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 45 },
  { Name = "pane_shard", Image = "pane_shard.png", X = 820, Y = 330, Width = 60, Height = 50, ImageWidth = 60, ImageHeight = 50, LayerID = 44 },
  { Name = "pane_owl", Image = "pane_owl.png", X = 820, Y = 96, Width = 64, Height = 68, ImageWidth = 64, ImageHeight = 68, LayerID = 90 },
  { Name = "pane_owl_eyes[eyes]", Image = "pane_owl", X = 832, Y = 108, Width = 40, Height = 20, ImageWidth = 40, ImageHeight = 20, LayerID = 89 },
}
