-- The tower's signal board seen close, which its colour drop shows over the tower: the iron
-- board, three lamps of white glass the game tints (each named after the colour it needs, as the
-- colour drop finds its lamps), the painted mark below each lamp that shows that colour, and the
-- three paint pots along the board's foot.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "signal_board", Image = "signal_board.png", X = 283, Y = 76, Width = 800, Height = 520, ImageWidth = 800, ImageHeight = 520, LayerID = 100 },
  { Name = "signal_lamp1_red", Image = "signal_lamp.png", X = 418, Y = 150, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "signal_lamp2_blue", Image = "signal_lamp.png", X = 633, Y = 150, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "signal_lamp3_green", Image = "signal_lamp.png", X = 848, Y = 150, Width = 100, Height = 100, ImageWidth = 100, ImageHeight = 100, LayerID = 50 },
  { Name = "signal_mark1", Image = "signal_mark_red.png", X = 450, Y = 268, Width = 36, Height = 36, ImageWidth = 36, ImageHeight = 36, LayerID = 50 },
  { Name = "signal_mark2", Image = "signal_mark_blue.png", X = 665, Y = 268, Width = 36, Height = 36, ImageWidth = 36, ImageHeight = 36, LayerID = 50 },
  { Name = "signal_mark3", Image = "signal_mark_green.png", X = 880, Y = 268, Width = 36, Height = 36, ImageWidth = 36, ImageHeight = 36, LayerID = 50 },
  { Name = "signal_pot_red", Image = "signal_pot_red.png", X = 423, Y = 400, Width = 90, Height = 110, ImageWidth = 90, ImageHeight = 110, LayerID = 50 },
  { Name = "signal_pot_green", Image = "signal_pot_green.png", X = 638, Y = 400, Width = 90, Height = 110, ImageWidth = 90, ImageHeight = 110, LayerID = 50 },
  { Name = "signal_pot_blue", Image = "signal_pot_blue.png", X = 853, Y = 400, Width = 90, Height = 110, ImageWidth = 90, ImageHeight = 110, LayerID = 50 },
}
