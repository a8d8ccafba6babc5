-- The hall's letter rack seen close, which its sorting jigsaw shows over the hall: the writing
-- desk (the game's extent, where the letters lie and are dragged), the rack with its three
-- pigeonholes marked with a red, a green and a blue seal ("layouts/letterrack.lua" holds their
-- openings), and the six letters lying on the desk, none in a pigeonhole.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "letter_desk", Image = "letter_desk.png", X = 40, Y = 76, Width = 1286, Height = 588, ImageWidth = 1286, ImageHeight = 588, LayerID = 110 },
  { Name = "letter_rack", Image = "letter_rack.png", X = 333, Y = 96, Width = 700, Height = 330, ImageWidth = 700, ImageHeight = 330, LayerID = 100 },
  { Name = "letter_red_1", Image = "letter_red_1.png", X = 180, Y = 480, Width = 120, Height = 80, ImageWidth = 120, ImageHeight = 80, LayerID = 50 },
  { Name = "letter_red_2", Image = "letter_red_2.png", X = 350, Y = 550, Width = 120, Height = 80, ImageWidth = 120, ImageHeight = 80, LayerID = 49 },
  { Name = "letter_green_1", Image = "letter_green_1.png", X = 520, Y = 480, Width = 120, Height = 80, ImageWidth = 120, ImageHeight = 80, LayerID = 48 },
  { Name = "letter_green_2", Image = "letter_green_2.png", X = 690, Y = 550, Width = 120, Height = 80, ImageWidth = 120, ImageHeight = 80, LayerID = 47 },
  { Name = "letter_blue_1", Image = "letter_blue_1.png", X = 860, Y = 480, Width = 120, Height = 80, ImageWidth = 120, ImageHeight = 80, LayerID = 46 },
  { Name = "letter_blue_2", Image = "letter_blue_2.png", X = 1030, Y = 550, Width = 120, Height = 80, ImageWidth = 120, ImageHeight = 80, LayerID = 45 },
}
